// Rich text files of the panes: RTF read and written with its character
// formatting (font, size, bold, italic, underline, strike-out, colour) and
// paragraph alignment; characters beyond ASCII as \uN escapes.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace pv {

QByteArray WriteRtf(const QTextDocument& document);

// Replaces the document's content; false (document untouched) when the
// bytes are not RTF. Groups left open at the end are closed.
bool ReadRtf(const QByteArray& bytes, QTextDocument& document);

// A plain text file: UTF-8 when it is valid UTF-8, otherwise the
// Windows-1251 code page of Bulgarian 8-bit text.
QString DecodePlainText(const QByteArray& bytes);

}  // namespace pv
