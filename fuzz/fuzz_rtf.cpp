// Feeds arbitrary bytes to the RTF reader: it must neither crash nor hang on any of them.

#include "rtf/RtfReader.h"

#include <QByteArray>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One document for all inputs: the reader replaces its content and leaves its settings
    // alone, and building a document costs more than most inputs take to read.
    static QTextDocument document;
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readRtf(rtf, document);
    return 0;
}
