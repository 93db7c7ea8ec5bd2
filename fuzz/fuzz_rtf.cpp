// Feeds arbitrary bytes to the RTF reader: it must neither crash nor hang on any of them.

#include "RtfReader.h"

#include <QByteArray>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    readRtf(rtf, document);
    return 0;
}
