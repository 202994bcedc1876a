/*
 * Tests interface texts end to end: rows written by WriteInterfaceTexts or compiled from source by
 * CompileInterfaceSource and RunInterface are read back by LoadTranslations. LoadTranslations
 * fills the shared table that InterfaceTexts and FindInterfaceText read, and each load replaces
 * that table, so every check on it must follow the load it depends on. Other tests cover the
 * pieces the loader uses: SplitInterfaceLines cuts a buffer into lines, and SplitInterfaceFields
 * cuts a line into fields. Load failures arrive as InterfaceTextError messages.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "datagen/ContainerWriter.h"
#include "datagen/InterfaceTextWriter.h"
#include "datagen/pvdata/Commands.h"
#include "lexdb/tests/TempDir.h"
#include "textutil/TranslateInterface.h"

namespace pv {
namespace {

using testing::TempDir;

// The file holding exactly these 8-bit bytes.
std::string FileWith(const TempDir& tmp, const std::string& content) {
    // Every call writes the same file name, so each call overwrites the file the previous one
    // made; callers load it before writing again.
    const std::string path = tmp.path("interface.dat");
    WriteCountedContainer(path, content);
    return path;
}

// Gives the InterfaceTextError message, or an empty string when the load succeeds; any other
// exception escapes and fails the test.
std::string LoadError(const std::string& path) {
    try {
        LoadTranslations(path);
    } catch (const InterfaceTextError& e) {
        return e.what();
    }
    return "";
}

TEST(InterfaceTextTest, WrittenRowsReadBack) {
    TempDir tmp;
    // The rows cover a text with quotes and a semicolon, an empty text, a path containing a
    // semicolon, and Cyrillic under language 2.
    const std::vector<ComponentTrRec> rows = {
        {"MainForm.btnSend", 2, u"Изпрати"},
        {"MainForm.btnSend", 1, u"Send \"it\"; now"},
        {"Odd path;x", 1, u""},
        {"EoptionsForm", 2, u"Настройка на обкръжението"},
    };
    const std::string path = tmp.path("interface.dat");
    WriteInterfaceTexts(path, rows);
    LoadTranslations(path);
    ASSERT_EQ(InterfaceTexts().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(InterfaceTexts()[i].path, rows[i].path);
        EXPECT_EQ(InterfaceTexts()[i].language, rows[i].language);
        EXPECT_EQ(InterfaceTexts()[i].text, rows[i].text);
    }
    // A text with a quote or semicolon is quoted and its inner quotes doubled: `"it"` becomes
    // `""it""` inside the outer quotes.
    EXPECT_EQ(InterfaceTextLine(rows[1]), "MainForm.btnSend;1;\"Send \"\"it\"\"; now\"");
    // Ё lies outside А..я, so it has no byte to become and the conversion throws.
    EXPECT_THROW(WideToCyrillic(u"Ё"), std::invalid_argument);
}

// How a line is cut into fields.
TEST(InterfaceTextTest, FieldsOfALine) {
    const struct {
        std::string line;
        std::vector<std::string> fields;
    } cases[] = {
        {"MainForm.btnSend;2;\"Изпрати\"", {"MainForm.btnSend", "2", "Изпрати"}},
        {"MainForm.btnSend;2;Изпрати съобщение", {"MainForm.btnSend", "2", "Изпрати", "съобщение"}},
        {"a;1;\"say \"\"hi\"\"\"", {"a", "1", "say \"hi\""}},
        {"a;1;\"open to the end", {"a", "1", "open to the end"}},
        {"  a 1\tb", {"a", "1", "b"}},
        {"a;;b", {"a", "", "b"}},
        {"a;1;", {"a", "1", ""}},
        {"a;1; ", {"a", "1"}},
        {"a ; 1 ; \"x\" ; extra", {"a", "1", "x", "extra"}},
        {"", {}},
    };
    // Unquoted text also splits at spaces and tabs, a quote left open runs to the end of the line,
    // and an empty field after a final semicolon is kept while one holding only a space is not.
    for (const auto& c : cases) EXPECT_EQ(SplitInterfaceFields(c.line), c.fields) << c.line;
}

TEST(InterfaceTextTest, LinesEndAtEveryKindOfBreakAndAtZero) {
    using Lines = std::vector<std::string_view>;
    // \r, \n and \r\n each end one line, and a break at the very end adds no empty line.
    EXPECT_EQ(SplitInterfaceLines("a\rb\nc\r\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitInterfaceLines("a\r\n"), (Lines{"a"}));
    EXPECT_EQ(SplitInterfaceLines("a\n\nb"), (Lines{"a", "", "b"}));
    // The zero byte ends the buffer: "c" after it is never read.
    EXPECT_EQ(SplitInterfaceLines(std::string_view("a\nb\0c\n", 6)), (Lines{"a", "b"}));
}

// The Windows-1251 letters А..я become Cyrillic, the other bytes keep
// their value; the first row of a path and language wins; case counts.
TEST(InterfaceTextTest, LookupTakesTheFirstExactRow) {
    TempDir tmp;
    LoadTranslations(FileWith(tmp,
                              "MainForm.btnSend;2;\"\xC8\xE7\xEF\xF0\xE0\xF2\xE8\"\r\n"
                              "MainForm.btnSend;2;second\r\n"
                              "mainform.btnSend;1;lower\n"
                              "MainForm.btnSend;1;\"\xA8\""));
    // The first row wins over the "second" row with the same path and language.
    ASSERT_NE(FindInterfaceText("MainForm.btnSend", 2), nullptr);
    EXPECT_EQ(FindInterfaceText("MainForm.btnSend", 2)->text, u"Изпрати");
    // The last row's byte lies outside А..я, so it keeps its value as U+00A8.
    EXPECT_EQ(FindInterfaceText("MainForm.btnSend", 1)->text, u"\u00A8");
    // The lowercase path belongs to a different row, and language 2 has no row under it.
    EXPECT_EQ(FindInterfaceText("mainform.btnSend", 2), nullptr);
    EXPECT_EQ(FindInterfaceText("MainForm.btnSend", 3), nullptr);
}

// A failed load names its cause after "LoadTranslations:" and leaves one
// row per line, those from the failing line on empty.
TEST(InterfaceTextTest, FailuresKeepTheRowsReadSoFar) {
    TempDir tmp;
    const struct {
        std::string content;
        std::size_t rows;
        std::string error;
    } cases[] = {
        {"a;1;x\r\nMainForm.btnSend;2\r\nc;1;z", 3,
         "LoadTranslations:line 2 has fewer than three fields"},
        {"a;1;x\r\n\r\nc;1;z", 3, "LoadTranslations:line 2 has fewer than three fields"},
        {"a;1;x\r\nb;two;y\r\nc;1;z", 3, "LoadTranslations:'two' is not a valid integer value"},
    };
    // The second case shows that an empty line fails in the same way as a line with too few
    // fields.
    for (const auto& c : cases) {
        EXPECT_EQ(LoadError(FileWith(tmp, c.content)), c.error);
        ASSERT_EQ(InterfaceTexts().size(), c.rows);
        EXPECT_EQ(InterfaceTexts()[0].text, u"x");
        EXPECT_EQ(InterfaceTexts().back().path, "");
        EXPECT_EQ(InterfaceTexts().back().language, 0);
    }
    EXPECT_EQ(LoadError(tmp.path("missing.dat")).rfind("LoadTranslations:Cannot open file", 0), 0u);
    // The count of 100 is larger than the five bytes that follow, so reading stops short and the
    // load fails.
    WriteContainer(tmp.path("short.dat"), CountedContent(100, "a;1;x"));
    EXPECT_EQ(LoadError(tmp.path("short.dat")).rfind("LoadTranslations:Read error", 0), 0u);
    // An empty file loads without error and clears the rows that the failed loads left.
    LoadTranslations(FileWith(tmp, ""));
    EXPECT_TRUE(InterfaceTexts().empty());
}

TEST(InterfaceTextTest, SourceCompilesToBothLanguages) {
    // Each text line gives two rows, language 1 and then language 2; comment and blank lines give
    // none.
    const std::vector<ComponentTrRec> rows = CompileInterfaceSource(
        "# comment\n\nMainForm.Extras1 \"Extras\" \"Екстри\"\nMainForm.btnLoad \"Load File\" "
        "\"Зареди файл\"\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].path, "MainForm.Extras1");
    EXPECT_EQ(rows[0].language, 1);
    EXPECT_EQ(rows[0].text, u"Extras");
    EXPECT_EQ(rows[1].language, 2);
    EXPECT_EQ(rows[1].text, u"Екстри");
    EXPECT_EQ(rows[3].text, u"Зареди файл");
    // Throws for a line with only one text, and for a Bulgarian text that cannot be encoded.
    EXPECT_THROW(CompileInterfaceSource("a \"only one\"\n"), std::invalid_argument);
    EXPECT_THROW(CompileInterfaceSource("a \"x\" \"Ёлка\"\n"), std::invalid_argument);
}

// The source we ship compiles, and pvdata writes it where the reader finds it.
TEST(InterfaceTextTest, PvdataCompilesTheShippedSource) {
    TempDir tmp;
    std::ostringstream out, err;
    const std::string target = tmp.path("data/interface.dat");
    ASSERT_EQ(RunInterface({"--out", target, PV_TEST_DATA "/interface.txt"}, out, err), 0)
        << err.str();
    LoadTranslations(target);
    ASSERT_NE(FindInterfaceText("MainForm.btnTranslate", 1), nullptr);
    EXPECT_EQ(FindInterfaceText("MainForm.btnTranslate", 1)->text, u"Translate");
    // Status 2 is returned when no arguments are given, and status 1 when the source file cannot
    // be read.
    EXPECT_EQ(RunInterface({}, out, err), 2);
    EXPECT_EQ(RunInterface({tmp.path("none.txt")}, out, err), 1);
}

}  // namespace
}  // namespace pv
