/*
 * Checks how AppSettings are loaded from and saved to a registry-export file: defaults on a first
 * start or a damaged file, a read that stops at a value of the wrong type, flags written back as
 * 1, and a path that cannot be written. Each fixture test works in a temporary folder named after
 * the process id and removes it in TearDown. Other tests check that engine limits wait for
 * EngineLock without blocking the caller, and where SettingsPath puts the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "app/polyverba30/Settings.h"
#include "engine/EngineSettings.h"
#include "platform/registry/RegistryFile.h"

namespace pv {
namespace {

// The key that Store writes as its header line and that Stored reads back.
const std::string kKey = "HKEY_CURRENT_USER\\Software\\Ardenix\\Polyverba3.0";

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file sits one folder below the temporary folder. FirstStartWritesTheDefaults never
        // creates that folder, so writing the defaults must create it.
        folder =
            std::filesystem::temp_directory_path() / ("pv-settings-" + std::to_string(getpid()));
        path = (folder / "Ardenix" / "Polyverba3.0.reg").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Store(const std::string& values) {
        std::filesystem::create_directories(folder / "Ardenix");
        // Seeds an exact file: the export header, the key line, then the given value lines, so a
        // test controls every type and the order.
        std::ofstream(path) << "Windows Registry Editor Version 5.00\n\n[" << kKey << "]\n"
                            << values;
    }
    RegistryKeyValues Stored() const {
        return ReadRegistryKey(path, kKey).value_or(RegistryKeyValues());
    }
    // 0xDEAD marks a value that is missing or not a DWORD, so a test that expects a real number
    // fails and cannot pass by reading 0.
    uint32_t StoredNumber(const char* name) const {
        const RegistryKeyValues stored = Stored();
        const RegistryValue* value = stored.Find(name);
        return value && value->type == RegistryValue::Type::Dword ? value->number : 0xDEAD;
    }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(SettingsTest, FirstStartWritesTheDefaults) {
    AppSettings settings;
    // With no file, LoadSettings writes all seven values, Program Name first, and returns
    // Rewritten.
    EXPECT_EQ(LoadSettings(path, settings), SettingsLoad::Rewritten);
    EXPECT_EQ(settings.maxPlans, 35);
    const RegistryKeyValues stored = Stored();
    ASSERT_EQ(stored.Values().size(), 7u);
    EXPECT_EQ(stored.Values()[0].first, "Program Name");
    EXPECT_EQ(stored.Find("Program Name")->text, "Ardenix Polyverba");
    EXPECT_EQ(stored.Find("Version")->text, "3.0:107");
    EXPECT_EQ(StoredNumber("Max Plans"), 35u);
    EXPECT_EQ(StoredNumber("Complexity"), 6u);
    EXPECT_EQ(StoredNumber("InterfaceLanguage"), 2u);
    EXPECT_EQ(StoredNumber("VerticalLayout"), 1u);
    EXPECT_EQ(StoredNumber("MinimizeToTray"), 1u);
}

TEST_F(SettingsTest, SavedSettingsLoadBack) {
    AppSettings saved;
    saved.maxPlans = 12;
    saved.complexity = 20;
    saved.verticalLayout = false;
    saved.minimizeToTray = false;
    // The current interface language is saved, not the stored one.
    ASSERT_TRUE(SaveSettings(path, saved, 1));
    AppSettings loaded;
    EXPECT_EQ(LoadSettings(path, loaded), SettingsLoad::Read);
    EXPECT_EQ(loaded.maxPlans, 12);
    EXPECT_EQ(loaded.complexity, 20);
    EXPECT_EQ(loaded.interfaceLanguage, 1);
    EXPECT_FALSE(loaded.verticalLayout);
    EXPECT_FALSE(loaded.minimizeToTray);
}

// A value of the wrong type ends the reading: what came before it holds,
// the rest keep their defaults, and the whole set is written back.
TEST_F(SettingsTest, WrongTypeStopsReadingAndRewrites) {
    // Max Plans is a DWORD and is kept (3). Complexity is a string, so reading stops there, and
    // the valid InterfaceLanguage after it keeps its default of 2, as Complexity keeps 6.
    Store(
        "\"Max "
        "Plans\"=dword:00000003\n\"Complexity\"=\"9\"\n\"InterfaceLanguage\"=dword:00000001\n");
    AppSettings settings;
    EXPECT_EQ(LoadSettings(path, settings), SettingsLoad::Rewritten);
    EXPECT_EQ(settings.maxPlans, 3);
    EXPECT_EQ(settings.complexity, 6);
    EXPECT_EQ(settings.interfaceLanguage, 2);
    EXPECT_EQ(StoredNumber("Max Plans"), 3u);
    EXPECT_EQ(StoredNumber("Complexity"), 6u);
}

TEST_F(SettingsTest, AnyNonzeroFlagIsSetAndIsWrittenAsOne) {
    // dword values are hexadecimal, so 00000023 is 35; VerticalLayout holds 7, which is not 1.
    Store(
        "\"Max "
        "Plans\"=dword:00000023\n\"Complexity\"=dword:00000006\n\"InterfaceLanguage\"=dword:"
        "00000002\n"
        "\"VerticalLayout\"=dword:00000007\n\"MinimizeToTray\"=dword:00000000\n");
    AppSettings settings;
    EXPECT_EQ(LoadSettings(path, settings), SettingsLoad::Read);
    // Seven reads as set and zero as clear.
    EXPECT_TRUE(settings.verticalLayout);
    EXPECT_FALSE(settings.minimizeToTray);
    EXPECT_EQ(StoredNumber("VerticalLayout"), 7u);  // not written when all was read
    // Saving writes the flag as 1, not the 7 that was read.
    ASSERT_TRUE(SaveSettings(path, settings, 2));
    EXPECT_EQ(StoredNumber("VerticalLayout"), 1u);
}

TEST_F(SettingsTest, DamagedFileGivesDefaults) {
    std::filesystem::create_directories(folder / "Ardenix");
    // Content that is not a registry export is handled like a missing file: defaults, written
    // back.
    std::ofstream(path) << "\x01\x02 not a registry file {{{";
    AppSettings settings;
    EXPECT_EQ(LoadSettings(path, settings), SettingsLoad::Rewritten);
    EXPECT_EQ(settings.maxPlans, 35);
    EXPECT_EQ(StoredNumber("Max Plans"), 35u);
}

TEST_F(SettingsTest, UnwritableFolderKeepsDefaultsInMemory) {
    AppSettings settings;
    // No folder can be created under /proc/none, so LoadSettings keeps the defaults in memory and
    // returns Unwritable, and SaveSettings to the same path fails.
    EXPECT_EQ(LoadSettings("/proc/none/Ardenix/Polyverba3.0.reg", settings),
              SettingsLoad::Unwritable);
    EXPECT_EQ(settings.complexity, 6);
    EXPECT_FALSE(SaveSettings("/proc/none/Ardenix/Polyverba3.0.reg", settings, 2));
}

// While a translation holds the engine lock the window does not wait for
// it: the new limits reach the engine, in order, once the lock is free.
TEST(EngineSettingsTest, ChangesWaitForTheEngineWithoutBlocking) {
    std::promise<void> locked, release;
    // Stands in for a translation: takes EngineLock and holds it until release is set; locked lets
    // the test wait until the lock is really held.
    std::thread translation([&] {
        std::lock_guard<std::recursive_mutex> lock(EngineLock());
        locked.set_value();
        release.get_future().wait();
    });
    locked.get_future().wait();
    AppSettings settings;
    settings.maxPlans = 17;
    ApplyEngineSettings(settings);
    ApplyEngineComplexity(12);
    // Both calls returned while the lock was held, and the new limit has not reached the engine
    // yet.
    EXPECT_NE(MaxPlans, 17);
    release.set_value();
    translation.join();
    QElapsedTimer clock;
    clock.start();
    // Events are processed while waiting, for at most 5000 ms, for Complexity to reach 12.
    // MaxPlans is checked only afterwards, since it was applied first.
    while (Complexity != 12 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(MaxPlans, 17);
    EXPECT_EQ(Complexity, 12);
    // Resets the engine for later tests. With the lock free the default complexity of 6 arrives at
    // once, with no waiting.
    ApplyEngineSettings(AppSettings());
    EXPECT_EQ(Complexity, 6);
}

TEST(SettingsPathTest, FollowsTheConfigFolder) {
    // XDG_CONFIG_HOME decides the folder when it is set; without it the path falls back to
    // HOME/.config.
    setenv("XDG_CONFIG_HOME", "/home/u/conf", 1);
    EXPECT_EQ(SettingsPath(), "/home/u/conf/Ardenix/Polyverba3.0.reg");
    unsetenv("XDG_CONFIG_HOME");
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(SettingsPath(), "/home/u/.config/Ardenix/Polyverba3.0.reg");
    // HOME gets back its earlier value, or an empty one if it was unset.
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace pv
