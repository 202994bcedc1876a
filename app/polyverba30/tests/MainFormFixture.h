// The translator window as the program builds it, over the engine fixture
// and the filter plug-ins of the build, with message boxes collected
// instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/polyverba30/MainForm.h"
#include "app/polyverba30/MsgDlg.h"
#include "datagen/EngineFixture.h"
#include "engine/Engine.h"

namespace pv::testing {

class MainFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartEngine(EngineFixtureFolder())); }

    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("pv-mainform-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        settingsPath = (folder / "Polyverba3.0.reg").string();
        SetMessageSink([this](const std::u16string& text, MsgKind) { messages.push_back(text); });
        form = std::make_unique<TMainForm>(PV_PROGRAM_DIR "/", EngineFixtureFolder(), settingsPath);
        form->openAddress = [this](const QString& address) { opened.push_back(address); };
        form->CreateOtherWindows();
    }

    void TearDown() override {
        form.reset();
        SetMessageSink(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Shows the window at a client size and lets it lay itself out.
    void ShowAt(int width, int height) {
        form->show();
        form->resize(width, height);
        QApplication::processEvents();
    }

    std::filesystem::path folder;
    std::string settingsPath;
    std::unique_ptr<TMainForm> form;
    std::vector<std::u16string> messages;
    std::vector<QString> opened;
};

}  // namespace pv::testing
