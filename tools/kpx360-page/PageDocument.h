#pragma once
// A page description as a tree of plain values, for the tools that rewrite pages: nothing is
// created and no value is interpreted beyond its form in the file.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace PageTool {

// A page or .ui file that cannot be converted: "file:line: message".
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct PageValue {
    enum class Kind { Text,
                      Reference,
                      Resource,
                      Lines,
                      Font,
                      Event };
    Kind kind = Kind::Text;
    QString name;
    // The text, the referenced name, the resource path or the handler.
    QString text;
    QStringList lines;
    QString lineTag = QStringLiteral("line"); // "line" or "item"
    QList<QPair<QString, QString>> fontAttributes;
    int line = 0;

    bool operator==(const PageValue&) const = default;
};

struct PageNode {
    QString className;
    QString name;
    QList<PageValue> values;
    QList<PageNode> children;
    int line = 0;

    bool operator==(const PageNode&) const = default;
};

struct PageDocument {
    QString comment; // the comment before <page>, without its markers
    PageNode root;

    bool operator==(const PageDocument&) const = default;
};

} // namespace PageTool
