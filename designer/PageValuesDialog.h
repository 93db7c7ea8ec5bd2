#pragma once
// "Edit page values...": one editor for each value of a component that Designer keeps as
// text, each of its own kind: references and events as a choice of names, colours by name or
// from a colour dialog, the font from a font dialog, the picture as a resource or a file.

#include "PageValueModel.h"

#include <QDialog>
#include <QDir>
#include <QHash>

class QComboBox;

class PageValuesDialog : public QDialog {
    Q_OBJECT

public:
    struct Subject {
        QString objectName;
        QList<PageValues::Entry> entries;
        QHash<QByteArray, QString> texts; // the values it has now, by their name in Designer
        QList<PageValues::Candidate> candidates;
        const QMetaObject* handlers = nullptr;
        QDir formDir;          // where a relative picture path starts
        QStringList resources; // the pictures built in
    };

    explicit PageValuesDialog(Subject subject, QWidget* parent = nullptr);

    // The values changed, by their name in Designer.
    QHash<QByteArray, QString> changes() const;
    // The editor of a value, named by its name in Designer; its text is the value.
    QComboBox* editor(const QByteArray& uiName) const;

private:
    QWidget* makeEditor(const PageValues::Entry& entry, const QString& text);
    void chooseColor(QComboBox* editor);
    void chooseFont(QComboBox* editor);
    void choosePicture(QComboBox* editor);

    Subject m_subject;
    QHash<QByteArray, QComboBox*> m_editors;
};
