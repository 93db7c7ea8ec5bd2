/*
 * Translates between the keys written in a page and the numeric values of enumerations.
 * enumeratorOf finds the enumeration behind a property, parseEnum and parseFlags turn text into a
 * number with its help, and enumVariant packs a number into a variant of the property's type.
 * Unknown keys are refused through the reader with a list of the valid ones.
 */
#include "page/PageEnums.h"

#include <QStringList>
#include <cstring>

namespace PageLoader {

namespace {

QString keysOf(const QMetaEnum& meta)
{
    QStringList keys;
    for (int i = 0; i < meta.keyCount(); ++i)
        keys.append(QString::fromLatin1(meta.key(i)));
    return keys.join(QLatin1String(", "));
}

template <class Storage>
void store(void* data, qint64 value)
{
    // Narrowing keeps the low bytes, so a negative value survives: -1 in one byte is stored as
    // 0xFF, which a signed type reads back as -1.
    const auto v = Storage(value);
    std::memcpy(data, &v, sizeof v);
}

} // namespace

// moc resolves the enumerator only when the property's type names its scope, so an
// unqualified type ("TAlign") is found through its meta type.
QMetaEnum enumeratorOf(const QMetaProperty& property)
{
    if (property.isEnumType())
        return property.enumerator();
    const QMetaType type = property.metaType();
    const QMetaObject* scope = type.metaObject();
    if (!(type.flags() & QMetaType::IsEnumeration) || !scope)
        return {};
    QByteArray name = type.name();
    const bool flags = name.startsWith("QFlags<") && name.endsWith('>');
    // Seven characters of prefix and one of suffix go: "QFlags<TAnchor>" has 15, leaving the 7 of
    // "TAnchor".
    if (flags)
        name = name.mid(7, name.size() - 8);
    if (const qsizetype colons = name.lastIndexOf("::"); colons >= 0)
        name = name.mid(colons + 2);
    for (int i = 0; i < scope->enumeratorCount(); ++i) {
        const QMetaEnum meta = scope->enumerator(i);
        // A flags enumerator may be registered under the name of its set type, while the template
        // argument names the plain enum, so enumName is compared there.
        if (flags ? meta.isFlag() && name == meta.enumName() : name == meta.name())
            return meta;
    }
    return {};
}

QVariant enumVariant(QMetaType type, qint64 value)
{
    QVariant variant(type);
    void* data = variant.data();
    switch (type.sizeOf()) {
    case 1: store<quint8>(data, value); break;
    case 2: store<quint16>(data, value); break;
    case 4: store<quint32>(data, value); break;
    case 8: store<quint64>(data, value); break;
    default: return {};
    }
    return variant;
}

qint64 parseEnum(const PageReader& reader, const QMetaEnum& meta, const QString& text, const Where& where)
{
    bool ok = false;
    // Empty text leaves ok false and is refused, unlike in parseFlags.
    const int value = text.isEmpty() ? 0 : meta.keyToValue(text.toUtf8().constData(), &ok);
    if (!ok)
        reader.fail(where, QStringLiteral("%1 is not a value of %2 (%3)").arg(shown(text), QLatin1String(meta.name()), keysOf(meta)));
    return value;
}

qint64 parseFlags(const PageReader& reader, const QMetaEnum& meta, const QString& text, const Where& where)
{
    if (text.isEmpty())
        return 0;
    QString joined = text;
    joined.replace(QLatin1Char(','), QLatin1Char('|'));
    qint64 value = 0;
    for (const QString& part : joined.split(QLatin1Char('|'))) {
        // With A = 1 and B = 4, "A, B" gives 5. An empty part, as in "A,,B" or after a trailing
        // comma, leaves ok false and is refused.
        const QString key = part.trimmed();
        bool ok = false;
        const int flag = key.isEmpty() ? 0 : meta.keyToValue(key.toUtf8().constData(), &ok);
        if (!ok)
            reader.fail(where, QStringLiteral("%1 is not a flag of %2 (%3)").arg(shown(key), QLatin1String(meta.name()), keysOf(meta)));
        value |= flag;
    }
    return value;
}

} // namespace PageLoader
