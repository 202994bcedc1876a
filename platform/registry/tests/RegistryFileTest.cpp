/*
 * Tests the registry file code: a write read back with its types and order, the exact export text,
 * a missing file or key, the skipping of damaged lines, and failure when the folder cannot be
 * created. The fixture puts the file one folder below a temporary folder named after the process,
 * so each write must create that folder, and TearDown deletes the whole tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/registry/RegistryFile.h"

namespace pv {
namespace {

const std::string kKey = "HKEY_CURRENT_USER\\Software\\Ardenix\\Polyverba3.0";

class RegistryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that happen at the same time from sharing a folder.
        folder = std::filesystem::temp_directory_path() / ("pv-reg-" + std::to_string(getpid()));
        // The sub folder does not exist until WriteRegistryKey or WriteText creates it, so the
        // first read in MissingFileOrKeyGivesNothing finds no file.
        path = (folder / "sub" / "x.reg").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Writes raw bytes, so tests can feed CR LF text and malformed lines that RegistryExport never
    // produces.
    void WriteText(const std::string& text) {
        std::filesystem::create_directories(folder / "sub");
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path folder;
    std::string path;
};

TEST_F(RegistryFileTest, WrittenValuesReadBackWithTheirTypes) {
    RegistryKeyValues values;
    // The quotes and backslashes check that Quote and Unquote undo each other.
    values.SetString("Program Name", "Ardenix \"Poly\" \\verba");
    values.SetDword("Max Plans", 35);
    // The largest dword checks that ffffffff reads back without loss.
    values.SetDword("Big", 0xFFFFFFFFu);
    ASSERT_TRUE(WriteRegistryKey(path, kKey, values));

    std::optional<RegistryKeyValues> read = ReadRegistryKey(path, kKey);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Values().size(), 3u);
    EXPECT_EQ(read->Find("Program Name")->type, RegistryValue::Type::String);
    EXPECT_EQ(read->Find("Program Name")->text, "Ardenix \"Poly\" \\verba");
    EXPECT_EQ(read->Find("Max Plans")->type, RegistryValue::Type::Dword);
    EXPECT_EQ(read->Find("Max Plans")->number, 35u);
    EXPECT_EQ(read->Find("Big")->number, 0xFFFFFFFFu);
    EXPECT_EQ(read->Values()[0].first, "Program Name");  // order kept
}

TEST_F(RegistryFileTest, ExportHasTheRegistryForm) {
    RegistryKeyValues values;
    values.SetDword("Max Plans", 35);
    values.SetString("Version", "3.0:107");
    // 35 is 0x23, hence dword:00000023; values appear in the order they were set, not sorted.
    EXPECT_EQ(RegistryExport(kKey, values),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Software\\Ardenix\\Polyverba3.0]\n"
              "\"Max Plans\"=dword:00000023\n"
              "\"Version\"=\"3.0:107\"\n");
}

TEST_F(RegistryFileTest, MissingFileOrKeyGivesNothing) {
    EXPECT_FALSE(ReadRegistryKey(path, kKey));
    // The file holds only another key, so no header matches and the result is nothing, even though
    // a valid dword line follows.
    WriteText(
        "Windows Registry Editor Version "
        "5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"A\"=dword:00000001\r\n");
    EXPECT_FALSE(ReadRegistryKey(path, kKey));
}

// Damaged lines are skipped; types other than strings and dwords are kept
// as such, so that a reader can tell them from the expected type.
TEST_F(RegistryFileTest, DamagedLinesAreSkipped) {
    WriteText("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey +
              "]\r\n"
              "\"Max Plans\"=dword:0000002\r\n"
              "\"Complexity\"=hex:01,02\r\n"
              "garbage\r\n"
              "\"Open\"=\"no end\r\n"
              "\"VerticalLayout\"=dword:00000007\r\n");
    std::optional<RegistryKeyValues> read = ReadRegistryKey(path, kKey);
    ASSERT_TRUE(read);
    // Seven digits fail the dword check, so this line is skipped.
    EXPECT_EQ(read->Find("Max Plans"), nullptr);
    // The string has no closing quote, so the line is rejected.
    EXPECT_EQ(read->Find("Open"), nullptr);
    EXPECT_EQ(read->Find("Complexity")->type, RegistryValue::Type::Other);
    // A good line after the damaged ones is still read.
    EXPECT_EQ(read->Find("VerticalLayout")->number, 7u);
}

TEST_F(RegistryFileTest, UnwritableFolderFails) {
    // No folder can be created under /proc, so the temporary file cannot be opened and the write
    // reports failure.
    EXPECT_FALSE(WriteRegistryKey("/proc/none/x.reg", kKey, RegistryKeyValues()));
}

}  // namespace
}  // namespace pv
