#pragma once
// Reads rich text (RTF) into a QTextDocument, since Qt reads none. Covers what our own texts
// use (groups, font and colour tables, bold, italic, underline, colour, size, paragraphs,
// escapes, Unicode with fallbacks) and skips the rest; damaged input never crashes it.

#include <QByteArray>
#include <QString>

class QTextDocument;

// Replaces the document's content with the text of rtf. Returns false, leaving the document
// as it was, only when rtf does not start with "{\rtf"; any other damage is read as far as
// it makes sense. Text after the group that closes the document is ignored.
bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error = nullptr);
