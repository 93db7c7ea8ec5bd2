#pragma once
// The "Settings Summary" window: every option group of the page with its state in words,
// kept up to date while the window is open, to copy, save as a text file or print.

#include "OwnerCentredForm.h"
#include "SettingsSummary.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QPrinter;
class TButton;
class TMemo;

class TSummaryForm : public TOwnerCentredForm {
    Q_OBJECT

public:
    // page: the window whose boards are summed up; heading: the line over the groups, read
    // at each refresh; fileName: the name the Save dialog suggests.
    TSummaryForm(TForm* page, std::function<QString()> heading, QString fileName);

    // The summary as it is now, as Copy and Save give it.
    QString Text() const;
    QString Heading() const { return m_heading ? m_heading() : QString(); }
    QList<SettingsSummary::Group> Groups() const;
    QString SuggestedFileName() const { return m_fileName; }

    void CopyClick();
    void SaveClick();
    void PrintClick();
    // Writes text as UTF-8; false, with the reason in error, when the file cannot be written.
    static bool saveText(const QString& path, const QString& text, QString& error);

    TMemo* SummaryMemo;
    TButton* CopyButton;
    TButton* SaveButton;
    TButton* PrintButton;
    TButton* CloseButton;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void scheduleRefresh();
    // A watched field, box or drawing changed: its panels are told again at the refresh.
    void childChanged();
    void panelDestroyed(QObject* panel);

private:
    void refresh();
    void watch(const QList<SettingsSummary::Group>& groups);
    void showLines(const QStringList& lines);
    void report(const QString& caption, const QString& text);

    QPointer<TForm> m_page;
    std::function<QString()> m_heading;
    QString m_fileName;
    QTimer m_refreshTimer;
    SettingsSummary::Words m_words;
    // Panels whose children are connected; a panel gaining or losing children is looked at again.
    QSet<const QObject*> m_watched;
    QStringList m_lines;
};
