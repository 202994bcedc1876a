/*
 * Writes QTextDocument formatting to RTF with WriteRtf and reads it back with ReadRtf. It also
 * reads RTF in the shape other programs produce, and checks that input that is not RTF is refused
 * while DecodePlainText decodes raw bytes. Runs flattens a document into one string per paragraph
 * and per fragment, so that a single EXPECT_EQ compares the text and formatting of two documents.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "app/polyverba30/RichText.h"

namespace pv {
namespace {

// The runs of a document as "text|b i u s size color" per fragment, and
// paragraph alignments.
QStringList Runs(const QTextDocument& document) {
    QStringList runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An alignment of zero is printed as AlignLeft, so a block that never had an alignment and
        // one set to left compare equal.
        const int alignment =
            static_cast<int>(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        runs << QStringLiteral("¶%1").arg(alignment ? alignment : static_cast<int>(Qt::AlignLeft));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Plain 8-point text with no brush gives "text| 8 ": no flag letters, the size, and an
            // empty color. Bold counts as any weight from QFont::Bold up.
            runs << it.fragment().text() + QStringLiteral("|%1%2%3%4 %5 %6")
                                               .arg(f.fontWeight() >= QFont::Bold ? "b" : "")
                                               .arg(f.fontItalic() ? "i" : "")
                                               .arg(f.fontUnderline() ? "u" : "")
                                               .arg(f.fontStrikeOut() ? "s" : "")
                                               .arg(f.fontPointSize())
                                               .arg(f.foreground().style() == Qt::NoBrush
                                                        ? QString()
                                                        : f.foreground().color().name());
        }
    }
    return runs;
}

// A document with every kind of formatting and characters that RTF must
// escape, written and read back.
TEST(RichTextTest, WrittenDocumentReadsBackWithItsFormatting) {
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextCharFormat plain;
    plain.setFontPointSize(8);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat styled = plain;
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setFontStrikeOut(true);
    styled.setFontPointSize(14);
    styled.setForeground(QColor(200, 10, 30));
    // Braces, a backslash and a tab, all characters RTF must escape or turn into control words.
    cursor.insertText(QStringLiteral("Plain {braces} \\ back\tslash, "), plain);
    cursor.insertText(QStringLiteral("книга"), bold);
    // One styled run holds a Latin-1 letter, a letter outside Latin-1 and a character outside the
    // BMP, which takes a surrogate pair.
    cursor.insertText(QStringLiteral(" ü € 🙂"), styled);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    // U+2028 breaks the line inside the paragraph and must not become a new block.
    cursor.insertText(QStringLiteral("second") + QChar(0x2028) + QStringLiteral("line"), plain);
    // Two block breaks in a row leave an empty paragraph before the last text.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("after an empty paragraph"), plain);

    const QByteArray rtf = WriteRtf(source);
    for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit";
    EXPECT_TRUE(rtf.contains("\\u1082?")) << rtf.constData();

    QTextDocument read;
    ASSERT_TRUE(ReadRtf(rtf, read));
    EXPECT_EQ(read.toPlainText(), source.toPlainText());
    // Comparing runs, and not just text, checks that flags, sizes, colors, fragment boundaries and
    // alignments all survive.
    EXPECT_EQ(Runs(read), Runs(source));
}

// RTF as other programs write it: a code page and \'hh bytes, \uN with
// more than one fallback character, ignorable destinations, fonts with
// their own character set.
TEST(RichTextTest, ReadsForeignRtf) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 "
        "Arial;}{\\f1\\fnil\\fcharset0 Times;}}"
        "{\\colortbl ;\\red0\\green0\\blue255;}{\\*\\generator Writer 1.0;}{\\info{\\title x}}"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 \\'ea\\'ed\\'e8\\'e3\\'e0 {\\f1 \\'e9} "
        "\\uc2\\u8364\\'80\\'80 \\b bold\\b0\\cf1  blue\\par\n"
        "\\qr \\ldblquote q\\rdblquote\\~\\emdash\\par\n"
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\par\n"
        "\\trowd a\\cell b\\cell\\row}";
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(rtf, document));
    // The byte in the {\f1 ...} group comes out as é, so it is read through that font's own
    // character set and not the document's code page.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("книга é € bold blue\n“q” —\nlink\na\tb\t\n"));
    const QStringList runs = Runs(document);
    // \fs20 counts half-points, hence size 10, and \cf1 picks the first real color-table entry,
    // #0000ff.
    EXPECT_TRUE(runs.contains(QStringLiteral("bold|b 10 ")))
        << runs.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(runs.contains(QStringLiteral(" blue| 10 #0000ff")))
        << runs.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(document.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST(RichTextTest, NotRtfIsRefusedAndPlainTextIsDecoded) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    // Input without an RTF header is refused and the document keeps its old text.
    EXPECT_FALSE(ReadRtf("plain text", document));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
    // An unclosed group ends with the file.
    EXPECT_TRUE(ReadRtf("{\\rtf1 {\\b open", document));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("open"));

    // Both UTF-8 input and bytes that are not valid UTF-8 must come out as the same word.
    EXPECT_EQ(DecodePlainText("книга"), QStringLiteral("книга"));
    EXPECT_EQ(DecodePlainText("\xea\xed\xe8\xe3\xe0"), QStringLiteral("книга"));
}

}  // namespace
}  // namespace pv
