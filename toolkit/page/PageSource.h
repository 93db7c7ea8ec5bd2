#pragma once
// Where a page gave its components and values, kept by the loader when asked: messages
// about a page that loaded (a tool that checks pages) can then name the line. Asked to go
// on, the loader also collects the faults of references and handlers here instead of
// stopping at the first, so that one run names them all.

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QObject;

namespace PageLoader {

class PageSource {
public:
    // The page file as the loader's messages name it.
    QString file;
    // Go on past an unknown reference or handler; the property then stays unset.
    bool keepGoing = false;
    // What keepGoing let pass, as the loader would have reported it: "file:line: item: what".
    QStringList faults;

    // The line of a component's element (the form's is the <page> element), 0 when the page
    // did not make it.
    int line(const QObject* component) const;
    // The line of a property or event element of the component, 0 when the page gave none.
    int line(const QObject* component, const QString& property) const;
    // The component name a property's ref attribute gave, empty without one.
    QString reference(const QObject* component, const QString& property) const;
    // A control's bounds as the page gave them, before anything sized it to its contents (a
    // label to its caption); an invalid rectangle when the page gave none.
    QRect bounds(const QObject* component) const;
    // Every component of the page, the form first, in page order.
    const QList<QObject*>& components() const { return m_order; }

    void addComponent(QObject* component, int line);
    void addProperty(const QObject* component, const QString& property, int line, const QString& reference = {});
    void setBounds(const QObject* component, const QRect& bounds);

private:
    struct Entry {
        int line = 0;
        QHash<QString, int> properties;
        QHash<QString, QString> references;
        QRect bounds;
    };
    QHash<const QObject*, Entry> m_entries;
    QList<QObject*> m_order;
};

} // namespace PageLoader
