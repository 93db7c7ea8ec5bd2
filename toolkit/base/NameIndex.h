#pragma once
// The names in use under one object: its own and those of all its descendants, kept up to date
// as objects are added, removed and renamed, so that asking whether a name is taken walks
// nothing. A form's components are named from it.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class NameIndex : public QObject {
    Q_OBJECT

public:
    // root's index, made at the first call and kept until root is destroyed.
    static NameIndex* of(QObject* root);

    // Some object under the root (or the root) bears name.
    bool contains(const QString& name) const { return m_count.value(name) > 0; }

private:
    struct Record {
        QObject* parent = nullptr;
        QString name;
        QList<QObject*> children;
    };

    explicit NameIndex(QObject* root);
    ~NameIndex() override;

    friend class NameWatcher;
    // object now stands under parent, inside the root's tree.
    void added(QObject* object);
    // object left the tree, or is being destroyed with everything below it.
    void removed(QObject* object);
    void record(QObject* object);
    void forget(QObject* object);
    void count(const QString& name, int delta);
    void renamed(const QString& name);

    QObject* m_root;
    QHash<const QObject*, Record> m_records;
    QHash<QString, int> m_count;
};
