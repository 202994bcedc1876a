/*
 * Converts between a QTextDocument and RTF bytes, and picks the encoding of plain text files.
 * WriteRtf walks each block and fragment, writing every fragment as a group of its own with its
 * font, size, style and colour words, while it collects the font and colour tables that it then
 * puts in front of the body. ReadRtf hands the bytes to RtfReader, a single-pass scanner that
 * keeps one CharState per open group on a stack, builds the font and colour tables as they come,
 * and inserts runs of text through a cursor, flushing a run whenever the formatting or the group
 * changes. Paragraph alignment is kept by the reader itself and set on each block as it is closed.
 */
#include "app/polyverba30/RichText.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <cctype>
#include <map>
#include <vector>

namespace pv {

namespace {

// ---- writing

void AppendEscaped(QByteArray& out, const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028 || u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u == 0xA0) {
            out += "\\~";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0x80) {
            // \uN counts in signed 16 bits; "?" stands for the character in
            // readers that know no Unicode.
            out += "\\u" + QByteArray::number(static_cast<int16_t>(u)) + "?";
        }
    }
}

// The flags are tested in this order, so a value with centring and another horizontal flag is
// written as centred; no horizontal flag gives left.
const char* AlignmentWord(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) return "\\qc";
    if (alignment & Qt::AlignRight) return "\\qr";
    if (alignment & Qt::AlignJustify) return "\\qj";
    return "\\ql";
}

// ---- reading

struct CharState {
    // The formatting of the current group; Read pushes a copy at each { and restores it at }, so a
    // change made inside a group ends with the group.
    bool bold = false, italic = false, underline = false, strike = false;
    int font = -1;       // index into the font table, -1 for the default
    int halfPoints = 0;  // 0 for the document's default size
    int color = 0;       // 0 is the default colour
    int background = 0;
    int skipAfterUnicode = 1;  // \ucN
    // Where the group's characters go. A nested group inherits it, so everything inside a skipped
    // group, including its subgroups, is skipped.
    enum class Dest { Text, Skip, FontTable, ColorTable } dest = Dest::Text;
};

// Maps an \fcharset number to the Windows code page its bytes are in; a charset not listed gives
// 0, which makes CodePage fall back to the \ansicpg page.
int CodePageOfCharset(int charset) {
    static const std::map<int, int> pages = {{0, 1252},   {161, 1253}, {162, 1254},
                                             {177, 1255}, {178, 1256}, {186, 1257},
                                             {204, 1251}, {222, 874},  {238, 1250}};
    auto found = pages.find(charset);
    return found == pages.end() ? 0 : found->second;
}

// Built and used once by ReadRtf; it keeps a reference to the input bytes, which must outlive it.
class RtfReader {
public:
    RtfReader(const QByteArray& bytes, QTextDocument& document) : in_(bytes), cursor_(&document) {}

    // starting is true right after a {, so Word can tell a word that opens its group, such as
    // {\info, from the same word met later in the group.
    void Read() {
        std::vector<CharState> stack;
        CharState state;
        bool starting = true;
        for (pos_ = 0; pos_ < in_.size();) {
            const char c = in_[pos_];
            if (c == '{') {
                // The run so far belongs to the outer group's formatting, so it is written before
                // that state is pushed.
                FlushText(state);
                stack.push_back(state);
                ++pos_;
                starting = true;
                continue;
            }
            if (c == '}') {
                FlushText(state);
                // The last entry of a font table may close without ';', as in {\f0 Arial}, so
                // closing a group inside the table also ends the entry; after a ';' the name is
                // already empty and nothing is added twice.
                if (state.dest == CharState::Dest::FontTable) EndFont();
                // A } with no open group stops reading; bytes after it are ignored.
                if (stack.empty()) break;
                state = stack.back();
                stack.pop_back();
                ++pos_;
                continue;
            }
            if (c == '\\') {
                ControlWord(state, starting);
                starting = false;
                continue;
            }
            starting = false;
            ++pos_;
            // Raw line breaks in RTF are not text; only \par and the other paragraph words start a
            // new block.
            if (c == '\r' || c == '\n') continue;
            Char(state, static_cast<unsigned char>(c));
        }
        // The last paragraph has no \par after it, so its text and alignment are set here.
        FlushText(state);
        ApplyAlignment();
    }

private:
    // Routes one byte by destination. In the font table bytes build the font name, ';' ending the
    // entry; in the colour table ';' ends a colour, and an entry with no \red, \green or \blue
    // word gives an invalid QColor that FlushText treats as the default. Text bytes stay undecoded
    // until the run is flushed, except those counted by pendingSkip_.
    void Char(CharState& state, unsigned char c) {
        if (state.dest == CharState::Dest::Skip) return;
        if (state.dest == CharState::Dest::FontTable) {
            if (c == ';')
                EndFont();
            else
                fontName_ += static_cast<char>(c);
            return;
        }
        if (state.dest == CharState::Dest::ColorTable) {
            if (c == ';') {
                colors_.push_back(hasColor_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                hasColor_ = false;
            }
            return;
        }
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        bytes_ += static_cast<char>(c);
    }

    // An entry is kept only when \f gave it a number and a name was read; a later entry with the
    // same number replaces the earlier one.
    void EndFont() {
        if (fontNumber_ >= 0 && !fontName_.isEmpty()) {
            fonts_[fontNumber_] = {QString::fromLatin1(fontName_).trimmed(), fontPage_};
        }
        fontName_.clear();
        fontPage_ = 0;
    }

    // The run's font, or the \deff font when the run set none, decides the page if its \fcharset
    // mapped to one; otherwise the \ansicpg page, 1252 when the file gives none.
    int CodePage(const CharState& state) const {
        auto font = fonts_.find(state.font >= 0 ? state.font : defaultFont_);
        if (font != fonts_.end() && font->second.codePage) return font->second.codePage;
        return ansiCodePage_;
    }

    // Bytes of the current run into text, in the code page of its font.
    void DecodeBytes(const CharState& state) {
        if (bytes_.isEmpty()) return;
        // Page 1251 gives the codec name windows-1251; a name the decoder does not know leaves the
        // bytes read as Latin-1.
        const QByteArray name = "windows-" + QByteArray::number(CodePage(state));
        QStringDecoder decoder(name.constData());
        text_ += decoder.isValid() ? decoder.decode(bytes_) : QString::fromLatin1(bytes_);
        bytes_.clear();
    }

    // Inserts the run with a format built from the state, or throws it away outside the Text
    // destination. Colour indexes count into colors_, whose entry 0 is the auto colour of a table
    // starting with ';': {\colortbl ;\red255\green0\blue0;} gives an invalid colour then red, so
    // \cf1 is red while \cf0 and out-of-range indexes leave the colour unset.
    void FlushText(const CharState& state) {
        DecodeBytes(state);
        if (text_.isEmpty() || state.dest != CharState::Dest::Text) {
            text_.clear();
            return;
        }
        QTextCharFormat format;
        format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.italic);
        format.setFontUnderline(state.underline);
        format.setFontStrikeOut(state.strike);
        auto font = fonts_.find(state.font >= 0 ? state.font : defaultFont_);
        if (font != fonts_.end()) format.setFontFamilies({font->second.name});
        // \fs counts half points: \fs24 is 12 pt, \fs21 is 10.5 pt.
        if (state.halfPoints > 0) format.setFontPointSize(state.halfPoints / 2.0);
        if (state.color > 0 && state.color < static_cast<int>(colors_.size()) &&
            colors_[state.color].isValid())
            format.setForeground(colors_[state.color]);
        if (state.background > 0 && state.background < static_cast<int>(colors_.size()) &&
            colors_[state.background].isValid())
            format.setBackground(colors_[state.background]);
        cursor_.insertText(text_, format);
        text_.clear();
    }

    // Sets the alignment on the block the cursor is in; it runs just before a new block starts, so
    // a paragraph takes the alignment in force at its end, even a \qc that came after its text.
    void ApplyAlignment() {
        QTextBlockFormat block = cursor_.blockFormat();
        block.setAlignment(alignment_);
        cursor_.setBlockFormat(block);
    }

    // For characters that come as code points rather than bytes; pending bytes are decoded first
    // so the characters keep their order.
    void Text(CharState& state, char16_t unit) {
        if (state.dest != CharState::Dest::Text) return;
        DecodeBytes(state);
        text_ += QChar(unit);
    }

    // A control symbol is a backslash and one non-letter; a control word is letters, an optional
    // signed number, and one space that belongs to the word and is not text.
    void ControlWord(CharState& state, bool groupStart) {
        ++pos_;  // the backslash
        if (pos_ >= in_.size()) return;
        const char first = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++pos_;
            switch (first) {
                case '\\':
                case '{':
                case '}':
                    Char(state, static_cast<unsigned char>(first));
                    break;
                case '\'': {
                    // \'e0 gives the byte 0xE0, decoded later with the rest of the run in its code
                    // page; a pair that is not hex is dropped along with its two characters.
                    const QByteArray hex = in_.mid(pos_, 2);
                    pos_ += 2;
                    bool ok = false;
                    const int byte = hex.toInt(&ok, 16);
                    if (ok) Char(state, static_cast<unsigned char>(byte));
                    break;
                }
                case '~':
                    Text(state, 0xA0);
                    break;
                case '_':
                    Text(state, 0x2011);
                    break;
                case '*':
                    // \* marks a destination a reader may ignore, so the rest of this group is
                    // skipped.
                    state.dest = CharState::Dest::Skip;
                    break;
                case '\r':
                case '\n':
                    // A backslash before a line break counts as \par.
                    Paragraph(state);
                    break;
                default:
                    break;
            }
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
        const QByteArray word = in_.mid(start, pos_ - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numberStart = pos_;
        if (pos_ < in_.size() &&
            (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
            ++pos_;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) ++pos_;
            // For "\b-" only the '-' is read, toInt fails, and the word counts as having no
            // parameter.
            param = in_.mid(numberStart, pos_ - numberStart).toInt(&hasParam);
        }
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        Word(state, word, hasParam ? param : -1, hasParam, groupStart);
    }

    // A break inside a table or skipped group closes no paragraph.
    void Paragraph(CharState& state) {
        FlushText(state);
        if (state.dest != CharState::Dest::Text) return;
        ApplyAlignment();
        cursor_.insertBlock();
    }

    void Word(CharState& state, const QByteArray& word, int param, bool hasParam, bool groupStart) {
        // True for a bare word or a nonzero number: \b turns bold on, \b0 off.
        const bool on = !hasParam || param != 0;
        // Character formatting changes close the run before them.
        static const std::map<QByteArray, int> kFormatting = {
            {"b", 0},  {"i", 0},  {"ul", 0}, {"ulnone", 0},    {"strike", 0}, {"f", 0},
            {"fs", 0}, {"cf", 0}, {"cb", 0}, {"highlight", 0}, {"plain", 0},  {"pard", 0}};
        if (kFormatting.count(word)) FlushText(state);

        if (word == "u") {
            if (state.dest != CharState::Dest::Text) return;
            Text(state, static_cast<char16_t>(param < 0 ? param + 65536 : param));
            pendingSkip_ = state.skipAfterUnicode;
        } else if (word == "uc") {
            state.skipAfterUnicode = hasParam ? param : 1;
        } else if (word == "par" || word == "row" || word == "page" || word == "sect") {
            Paragraph(state);
        } else if (word == "cell") {
            Text(state, '\t');
        } else if (word == "line") {
            Text(state, 0x2028);
        } else if (word == "tab") {
            Text(state, '\t');
        } else if (word == "emdash") {
            Text(state, 0x2014);
        } else if (word == "endash") {
            Text(state, 0x2013);
        } else if (word == "bullet") {
            Text(state, 0x2022);
        } else if (word == "lquote") {
            Text(state, 0x2018);
        } else if (word == "rquote") {
            Text(state, 0x2019);
        } else if (word == "ldblquote") {
            Text(state, 0x201C);
        } else if (word == "rdblquote") {
            Text(state, 0x201D);
        } else if (word == "b") {
            state.bold = on;
        } else if (word == "i") {
            state.italic = on;
        } else if (word == "ul") {
            state.underline = on;
        } else if (word == "ulnone") {
            state.underline = false;
        } else if (word == "strike") {
            state.strike = on;
        } else if (word == "plain") {
            const int skip = state.skipAfterUnicode;
            const CharState::Dest dest = state.dest;
            state = CharState();
            state.skipAfterUnicode = skip;
            state.dest = dest;
        } else if (word == "f") {
            // Inside the font table \f numbers the entry being read; elsewhere it picks the font
            // of the text.
            if (state.dest == CharState::Dest::FontTable)
                fontNumber_ = param;
            else
                state.font = param;
        } else if (word == "fcharset") {
            fontPage_ = CodePageOfCharset(param);
        } else if (word == "fs") {
            // A bare \fs means 24 half points, 12 pt.
            state.halfPoints = hasParam ? param : 24;
        } else if (word == "cf") {
            state.color = hasParam ? param : 0;
        } else if (word == "cb" || word == "highlight") {
            state.background = hasParam ? param : 0;
        } else if (word == "red" || word == "green" || word == "blue") {
            (word == "red" ? red_ : word == "green" ? green_ : blue_) = param;
            hasColor_ = true;
        } else if (word == "ansicpg") {
            ansiCodePage_ = param;
        } else if (word == "deff") {
            defaultFont_ = param;
        } else if (word == "pard") {
            // \pard resets only alignment, the one paragraph property this reader keeps.
            alignment_ = Qt::AlignLeft;
        } else if (word == "ql" || word == "qc" || word == "qr" || word == "qj") {
            alignment_ = word == "qc"   ? Qt::AlignHCenter
                         : word == "qr" ? Qt::AlignRight
                         : word == "qj" ? Qt::AlignJustify
                                        : Qt::AlignLeft;
        } else if (word == "fonttbl") {
            state.dest = CharState::Dest::FontTable;
        } else if (word == "colortbl") {
            state.dest = CharState::Dest::ColorTable;
        } else if (groupStart && IsSkippedDestination(word)) {
            state.dest = CharState::Dest::Skip;
        }
    }

    // Destinations whose content is not document text; a destination not listed here and not
    // handled above has its text read as document text unless \* marked it.
    static bool IsSkippedDestination(const QByteArray& word) {
        static const char* const kSkipped[] = {"stylesheet",
                                               "info",
                                               "pict",
                                               "header",
                                               "footer",
                                               "headerl",
                                               "headerr",
                                               "footerl",
                                               "footerr",
                                               "fldinst",
                                               "object",
                                               "listtable",
                                               "listoverridetable",
                                               "rsidtbl",
                                               "generator",
                                               "xmlnstbl",
                                               "themedata",
                                               "colorschememapping",
                                               "latentstyles",
                                               "datastore",
                                               "filetbl",
                                               "revtbl",
                                               "footnote"};
        for (const char* skipped : kSkipped)
            if (word == skipped) return true;
        return false;
    }

    struct FontEntry {
        QString name;
        int codePage = 0;
    };

    // A reference, so the bytes must outlive the reader.
    const QByteArray& in_;
    qsizetype pos_ = 0;
    // Starts at the beginning of the cleared document and moves past each insertion.
    QTextCursor cursor_;
    // The run in progress: bytes not yet decoded, then decoded text not yet inserted, all of one
    // format.
    QByteArray bytes_;
    QString text_;
    int pendingSkip_ = 0;
    std::map<int, FontEntry> fonts_;
    // The font table entry being read: its number, name bytes and code page, cleared by EndFont.
    int fontNumber_ = -1;
    QByteArray fontName_;
    int fontPage_ = 0;
    // The font of runs that select none, from \deff.
    int defaultFont_ = 0;
    int ansiCodePage_ = 1252;
    std::vector<QColor> colors_;
    // The colour table entry being read; hasColor_ tells an entry with no channel words from
    // black.
    int red_ = 0, green_ = 0, blue_ = 0;
    bool hasColor_ = false;
    // Kept outside CharState, so it is not restored at }: an alignment set inside a group holds
    // until \pard or another alignment word.
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

}  // namespace

// Writes the body first, since the font and colour tables are known only once every fragment has
// been seen, then puts the header and tables in front. Fonts are numbered from 0 in order of first
// use, with the document's default font first so that \deff0 names it.
QByteArray WriteRtf(const QTextDocument& document) {
    std::vector<QString> fonts;
    std::vector<QColor> colors;
    auto fontIndex = [&](const QString& family) {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == family) return static_cast<int>(i);
        fonts.push_back(family);
        return static_cast<int>(fonts.size() - 1);
    };
    // Colour 0 of the table is "auto"; written colours count from 1.
    auto colorIndex = [&](const QColor& color) {
        // Red then blue give \cf1 and \cf2; red again gives \cf1 and adds nothing.
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == color) return static_cast<int>(i + 1);
        colors.push_back(color);
        return static_cast<int>(colors.size());
    };
    const QString defaultFamily = document.defaultFont().family();
    fontIndex(defaultFamily);

    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Every paragraph restarts from \pard, so an alignment never carries into the next one.
        body += "\\pard";
        body += AlignmentWord(block.blockFormat().alignment());
        body += ' ';
        // Each fragment is a group of its own, so its formatting ends with it and nothing has to
        // be switched off.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            QByteArray words;
            const QStringList families = format.fontFamilies().toStringList();
            words += "\\f" + QByteArray::number(
                                 fontIndex(families.isEmpty() ? defaultFamily : families.first()));
            // A fragment without its own size takes the document's; 10.5 pt is written \fs21, and
            // \fs is left out when neither size is known.
            const double points = format.fontPointSize() > 0 ? format.fontPointSize()
                                                             : document.defaultFont().pointSizeF();
            if (points > 0) words += "\\fs" + QByteArray::number(qRound(points * 2));
            // Any weight from Bold up counts as bold, since RTF has only on and off.
            if (format.fontWeight() >= QFont::Bold) words += "\\b";
            if (format.fontItalic()) words += "\\i";
            if (format.fontUnderline()) words += "\\ul";
            if (format.fontStrikeOut()) words += "\\strike";
            if (format.foreground().style() != Qt::NoBrush)
                words += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
            if (format.background().style() != Qt::NoBrush)
                words +=
                    "\\highlight" + QByteArray::number(colorIndex(format.background().color()));
            body += "{" + words + " ";
            AppendEscaped(body, fragment.text());
            body += "}";
        }
        // No \par after the last block, so reading the file back adds no empty paragraph.
        if (block.next().isValid()) body += "\\par\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil\\fcharset0 ";
        AppendEscaped(out, fonts[i]);
        out += ";}";
    }
    // The table opens with an empty entry, the auto colour 0 that colorIndex counts past.
    out += "}\n{\\colortbl ;";
    for (const QColor& color : colors)
        out += "\\red" + QByteArray::number(color.red()) + "\\green" +
               QByteArray::number(color.green()) + "\\blue" + QByteArray::number(color.blue()) +
               ";";
    out += "}\n" + body + "}\n";
    return out;
}

bool ReadRtf(const QByteArray& bytes, QTextDocument& document) {
    // Anything not starting as RTF is refused before the document is cleared; past this check the
    // content is replaced whatever the rest holds.
    if (!bytes.startsWith("{\\rtf")) return false;
    document.clear();
    RtfReader(bytes, document).Read();
    return true;
}

// UTF-8 is tried first because pure ASCII reads the same in both; bytes that are not valid UTF-8
// go to Windows-1251, or to Latin-1 when that codec is missing.
QString DecodePlainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder cyrillic("windows-1251");
    return cyrillic.isValid() ? cyrillic.decode(bytes) : QString::fromLatin1(bytes);
}

}  // namespace pv
