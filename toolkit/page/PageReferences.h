#pragma once
// Properties that name another component, written once every component of the page exists,
// since they may name one created later.

#include "page/PageReader.h"

#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace PageLoader {

class PageReferences {
public:
    void add(QObject* object, const QMetaProperty& property, const QString& target, const Where& where);
    // Writes each reference in page order; an unknown name or one of the wrong class fails,
    // or, given faults, is added there and left unset.
    void resolve(const PageReader& reader, const QHash<QString, QPointer<QObject>>& names, QObject* form,
                 QStringList* faults = nullptr);
    // Clears what the form was given: it outlives a failed load.
    void takeBackFrom(QObject* form) const;

private:
    struct Reference {
        QPointer<QObject> object;
        QMetaProperty property;
        QString target;
        Where where;
    };
    void resolve(const PageReader& reader, const QHash<QString, QPointer<QObject>>& names, QObject* form,
                 const Reference& ref);

    QList<Reference> m_references;
    QList<QMetaProperty> m_formReferences;
};

} // namespace PageLoader
