/*
 * Turns the text of a property element into a QVariant of the property's own type, and writes such
 * a variant through Qt's meta-object. readValue chooses the reader: enumerations first, then the
 * kinds that need another syntax, then the plain types. Numbers go through one parser result
 * check, with limits taken from the target type. Bad input ends in reader.fail, and the code
 * counts on that call not returning: what follows it assumes a good value. The resource functions
 * read whole files under a size bound.
 */
#include "page/PageValues.h"

#include "base/Types.h"
#include "page/PageEnums.h"
#include "page/PageError.h"
#include "page/PageEvents.h"
#include "page/PageFont.h"
#include "page/PageNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <exception>
#include <limits>

namespace PageLoader {

namespace {

// Returns quietly for a parsed number; only then may the caller use the value it passed to the
// parser.
void checkNumber(const PageReader& reader, Parse parsed, const QString& text, const Where& where)
{
    if (parsed == Parse::NotANumber)
        reader.fail(where, QStringLiteral("%1 is not an integer").arg(shown(text)));
    if (parsed == Parse::OutOfRange)
        reader.fail(where, QStringLiteral("%1 is out of range").arg(shown(text)));
}

// Unsigned values are where colours live, so the colour names count as numbers here.
uint readUInt(PageReader& reader, const Where& where)
{
    const QString text = reader.readText(where);
    const QString trimmed = text.trimmed();
    // Text starting with "cl" is looked up by name alone and never tried as a number. The match is
    // case-sensitive.
    if (trimmed.startsWith(QLatin1String("cl"))) {
        for (const TNamedColor& named : namedColorTable) {
            if (trimmed == QLatin1String(named.name))
                return named.color;
        }
        reader.fail(where, QStringLiteral("%1 is not a colour").arg(shown(text)));
    }
    quint64 value = 0;
    checkNumber(reader, parseUnsigned(text, std::numeric_limits<uint>::max(), value), text, where);
    // The parser was given uint's maximum as its limit, so the cast loses nothing.
    return uint(value);
}

// The caller passes the maximum of the type it casts to. With 255 for a quint8, "255" is read and
// "256" is reported as out of range instead of wrapping to 0.
quint64 readUnsigned(PageReader& reader, quint64 max, const Where& where)
{
    const QString text = reader.readText(where);
    quint64 value = 0;
    checkNumber(reader, parseUnsigned(text, max, value), text, where);
    return value;
}

double readDouble(PageReader& reader, const Where& where)
{
    const QString text = reader.readText(where);
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        reader.fail(where, QStringLiteral("%1 is not a number").arg(shown(text)));
    return value;
}

// A small integer published as int names its range in a class info "range:Name" = "min..max".
int readRangedInt(PageReader& reader, const QMetaObject* meta, const QMetaProperty& property, const Where& where)
{
    const QString text = reader.readText(where);
    // These limits stay when the class names no range or its text does not split in two at "..".
    qint64 min = std::numeric_limits<int>::min();
    qint64 max = std::numeric_limits<int>::max();
    // The lookup includes base classes. A value of "1..10" gives min 1 and max 10, so "11" is out
    // of range though it fits an int.
    const int info = meta->indexOfClassInfo(QByteArray("range:").append(property.name()).constData());
    if (info >= 0) {
        const QStringList bounds = QString::fromLatin1(meta->classInfo(info).value()).split(QLatin1String(".."));
        if (bounds.size() == 2) {
            min = bounds[0].toLongLong();
            max = bounds[1].toLongLong();
        }
    }
    qint64 value = 0;
    checkNumber(reader, parseSigned(text, min, max, value), text, where);
    return int(value);
}

} // namespace

QVariant readValue(PageReader& reader, QObject* object, const QMetaProperty& property, const Where& where)
{
    const QMetaType type = property.metaType();
    // Enumerations come before the switch, because the type of an enum property has its own id and
    // matches none of the built-in ones there.
    if (const QMetaEnum meta = enumeratorOf(property); meta.isValid()) {
        const QString text = reader.readText(where).trimmed();
        return enumVariant(type, meta.isFlag() ? parseFlags(reader, meta, text, where) : parseEnum(reader, meta, text, where));
    }
    if (type.flags() & QMetaType::PointerToQObject)
        reader.fail(where, QStringLiteral("needs a reference: ref=\"Name\""));
    if (isEventType(type))
        reader.fail(where, QStringLiteral("is an event: bind it with <event>"));
    switch (type.id()) {
    case QMetaType::Int: return readRangedInt(reader, object->metaObject(), property, where);
    case QMetaType::UInt: return readUInt(reader, where);
    // fromValue keeps the variant an unsigned char, the property's own type, and the limit of 255
    // makes the cast exact.
    case QMetaType::UChar: return QVariant::fromValue(quint8(readUnsigned(reader, std::numeric_limits<quint8>::max(), where)));
    case QMetaType::LongLong: {
        const QString text = reader.readText(where);
        qint64 value = 0;
        checkNumber(reader,
                    parseSigned(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), value),
                    text, where);
        return QVariant::fromValue(qlonglong(value));
    }
    case QMetaType::ULongLong:
        return QVariant::fromValue(qulonglong(readUnsigned(reader, std::numeric_limits<quint64>::max(), where)));
    case QMetaType::Double: return readDouble(reader, where);
    case QMetaType::Bool: return readBool(reader, where);
    case QMetaType::QString: return reader.readText(where);
    case QMetaType::QStringList: return reader.readLines(where);
    // The font is read from the object first, as the starting point for what the element changes.
    case QMetaType::QFont: return readFont(reader, where, property.read(object).value<QFont>());
    case QMetaType::QByteArray: reader.fail(where, QStringLiteral("needs a resource: resource=\"path\""));
    default: break;
    }
    reader.fail(where, QStringLiteral("a page cannot set a value of type %1").arg(QLatin1String(type.name())));
}

// Takes the full range of int; the class info ranges apply only to properties read through
// readValue.
int readInt(PageReader& reader, const Where& where)
{
    const QString text = reader.readText(where);
    qint64 value = 0;
    checkNumber(reader, parseSigned(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value), text,
                where);
    return int(value);
}

bool readBool(PageReader& reader, const Where& where)
{
    const QString text = reader.readText(where);
    // Spaces around the word are allowed, but case counts: " true " is read, while "True" and "1"
    // fail. The message shows the text untrimmed.
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("true"))
        return true;
    if (trimmed != QLatin1String("false"))
        reader.fail(where, QStringLiteral("%1 is not a boolean").arg(shown(text)));
    return false;
}

QString resourcePath(const QDir& dir, const QString& path)
{
    // filePath only joins the two parts; whether the file exists shows when it is read.
    return QDir::isRelativePath(path) ? dir.filePath(path) : path;
}

// The error is written only on failure and not cleared on success, so the caller must pass an
// empty string and test that. Empty bytes with an empty error mean an empty file.
QByteArray readBoundedFile(const QString& file, QString& error)
{
    // Only a plain file: a device or a pipe could stall the load forever.
    const QFileInfo info(file);
    if (!info.isFile()) {
        // Something that exists but is no file, such as a directory, gets its own message.
        error = info.exists() ? QStringLiteral("not a plain file") : QStringLiteral("no such file");
        return {};
    }
    QFile device(file);
    if (!device.open(QIODevice::ReadOnly)) {
        error = device.errorString();
        return {};
    }
    const QString tooLarge = QStringLiteral("larger than %1 MiB").arg(maxResourceSize / (1024 * 1024));
    if (device.size() > maxResourceSize) {
        error = tooLarge;
        return {};
    }
    // In pieces: files of the kernel's tell no size, and one may grow while it is read.
    QByteArray data;
    data.reserve(qsizetype(device.size()));
    char chunk[64 * 1024];
    for (;;) {
        // A negative count is a read error and 0 is the end of the file; anything else may be less
        // than a full chunk.
        const qint64 got = device.read(chunk, sizeof chunk);
        if (got < 0) {
            error = device.errorString();
            return {};
        }
        if (got == 0)
            break;
        data.append(chunk, qsizetype(got));
        // Tested after each piece, so the buffer passes the bound by at most one chunk of 64 KiB
        // before it is given up.
        if (data.size() > maxResourceSize) {
            error = tooLarge;
            return {};
        }
    }
    return data;
}

QByteArray readResource(const PageReader& reader, const QDir& dir, const QString& path, const Where& where)
{
    if (path.isEmpty())
        reader.fail(where, QStringLiteral("cannot read resource \"\""));
    QString error;
    const QByteArray data = readBoundedFile(resourcePath(dir, path), error);
    if (!error.isEmpty())
        reader.fail(where, QStringLiteral("cannot read resource %1: %2").arg(shown(path), error));
    // An empty picture would only leave the board blank without a word.
    if (data.isEmpty())
        reader.fail(where, QStringLiteral("resource %1 is empty").arg(shown(path)));
    return data;
}

bool isExtent(const QString& property)
{
    // Built on the first call and shared by later ones; the names match exactly, case included.
    static const QStringList extents{
        QStringLiteral("Width"),
        QStringLiteral("Height"),
        QStringLiteral("ClientWidth"),
        QStringLiteral("ClientHeight"),
        QStringLiteral("MemoHeight"),
        QStringLiteral("ItemHeight"),
    };
    return extents.contains(property);
}

void checkExtent(const PageReader& reader, int value, const Where& where)
{
    // Both ends are allowed: 0 and maxControlSize pass, -1 fails.
    if (value < 0 || value > maxControlSize)
        reader.fail(where, QStringLiteral("%1 is not a size from 0 to %2 pixels").arg(value).arg(maxControlSize));
}

void writeValue(const PageReader& reader, QObject* object, const QMetaProperty& property, const QVariant& value,
                const Where& where)
{
    bool written = false;
    try {
        // An invalid variant never reaches write, since Qt may take one as a request to reset the
        // property.
        written = value.isValid() && property.write(object, value);
    } catch (const std::exception& error) {
        // A property's setter may throw, and its text becomes the message. Failing inside a
        // handler is sound: the catch below does not take what another handler of the same try
        // throws.
        reader.fail(where, QString::fromUtf8(error.what()));
    } catch (...) {
        reader.fail(where, QStringLiteral("the value was refused"));
    }
    // write returns false when, for instance, the value does not convert to the property's type.
    if (!written)
        reader.fail(where, QStringLiteral("the value was refused"));
}

} // namespace PageLoader
