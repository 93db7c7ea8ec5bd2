#include "SummaryForm.h"

#include "SummaryPrinter.h"
#include "base/Seams.h"
#include "board/RadioPanel.h"
#include "drawings/HardwareDrawing.h"
#include "widgets/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

TButton* addButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& caption)
{
    auto* button = new TButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    row->addWidget(button);
    return button;
}

} // namespace

TSummaryForm::TSummaryForm(TForm* page, std::function<QString()> heading, QString fileName)
    : TOwnerCentredForm(page), m_page(page), m_heading(std::move(heading)), m_fileName(std::move(fileName))
{
    setObjectName(QStringLiteral("SummaryForm"));
    setCaption(QStringLiteral("Settings Summary"));
    setAlwaysOnTop(true);

    SummaryMemo = new TMemo(client());
    SummaryMemo->setObjectName(QStringLiteral("SummaryMemo"));
    SummaryMemo->setReadOnly(true);
    // The lines are rewritten in place at each refresh; there is nothing to undo.
    SummaryMemo->setUndoRedoEnabled(false);
    SummaryMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SummaryMemo->setAccessibleName(QStringLiteral("Settings Summary"));

    auto* column = new QVBoxLayout(client());
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(SummaryMemo);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    CopyButton = addButton(client(), row, QStringLiteral("CopyButton"), QStringLiteral("&Copy"));
    SaveButton = addButton(client(), row, QStringLiteral("SaveButton"), QStringLiteral("&Save..."));
    PrintButton = addButton(client(), row, QStringLiteral("PrintButton"), QStringLiteral("&Print..."));
    row->addStretch();
    CloseButton = addButton(client(), row, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    CloseButton->setCancel(true);
    CopyButton->OnClick = [this](QObject*) { CopyClick(); };
    SaveButton->OnClick = [this](QObject*) { SaveClick(); };
    PrintButton->OnClick = [this](QObject*) { PrintClick(); };
    CloseButton->OnClick = [this](QObject*) { hide(); };

    setClientSize(520, 230);

    // One refresh for a burst of changes, such as a handler setting eleven jumpers.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { refresh(); });
}

QList<SettingsSummary::Group> TSummaryForm::Groups() const
{
    return m_page ? SettingsSummary::groups(m_page) : QList<SettingsSummary::Group>{};
}

QString TSummaryForm::Text() const
{
    return SettingsSummary::text(Heading(), Groups());
}

void TSummaryForm::showEvent(QShowEvent* event)
{
    // Opening looks at everything again: nothing was watched while the window was closed.
    m_words.clear();
    refresh();
    TOwnerCentredForm::showEvent(event);
}

void TSummaryForm::scheduleRefresh()
{
    if (isVisible())
        m_refreshTimer.start();
}

void TSummaryForm::childChanged()
{
    // Every panel around the sender, as a panel's words include those of panels inside it.
    for (const QObject* object = sender(); object; object = object->parent()) {
        if (qobject_cast<const TRadioPanel*>(object))
            m_words.changed(object);
    }
    scheduleRefresh();
}

void TSummaryForm::panelDestroyed(QObject* panel)
{
    // Another panel may come to have this one's address.
    m_watched.remove(panel);
    m_words.changed(panel);
}

void TSummaryForm::refresh()
{
    const QList<SettingsSummary::Group> groups = m_page ? SettingsSummary::groups(m_page, &m_words)
                                                        : QList<SettingsSummary::Group>{};
    // The memo shows the lines without the last line feed.
    showLines(SettingsSummary::text(Heading(), groups).trimmed().split(QLatin1Char('\n')));
    watch(groups);
}

// Only the lines that changed are written, so that the memo's scroll position stays and a
// long summary is not laid out again for one option.
void TSummaryForm::showLines(const QStringList& lines)
{
    QTextDocument* document = SummaryMemo->document();
    if (lines.size() != m_lines.size() || document->blockCount() != lines.size()) {
        SummaryMemo->setPlainText(lines.join(QLatin1Char('\n')));
        m_lines = lines;
        return;
    }
    QTextCursor cursor(document);
    bool editing = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i) == m_lines.at(i))
            continue;
        if (!editing)
            cursor.beginEditBlock();
        editing = true;
        const QTextBlock block = document->findBlockByNumber(int(i));
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(lines.at(i));
    }
    if (editing)
        cursor.endEditBlock();
    m_lines = lines;
}

// Controls and drawings appear at run time (a panel may build its jumpers when first
// entered): a panel is connected again whenever it gains or loses a child.
void TSummaryForm::watch(const QList<SettingsSummary::Group>& groups)
{
    for (const SettingsSummary::Group& group : groups) {
        TRadioPanel* panel = group.panel;
        if (!panel || m_watched.contains(panel))
            continue;
        m_watched.insert(panel);
        panel->installEventFilter(this);
        connect(panel, &QObject::destroyed, this, &TSummaryForm::panelDestroyed, Qt::UniqueConnection);
        for (QWidget* child : panel->findChildren<QWidget*>()) {
            if (auto* box = qobject_cast<QComboBox*>(child))
                connect(box, &QComboBox::currentTextChanged, this, &TSummaryForm::childChanged, Qt::UniqueConnection);
            else if (auto* edit = qobject_cast<QLineEdit*>(child))
                connect(edit, &QLineEdit::textChanged, this, &TSummaryForm::childChanged, Qt::UniqueConnection);
            else if (auto* drawing = qobject_cast<THardwareDrawing*>(child))
                connect(drawing, &THardwareDrawing::StateTextChanged, this, &TSummaryForm::childChanged,
                        Qt::UniqueConnection);
        }
    }
}

bool TSummaryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        m_watched.remove(watched);
        m_words.changed(watched);
        scheduleRefresh();
    }
    return TForm::eventFilter(watched, event);
}

void TSummaryForm::CopyClick()
{
    QApplication::clipboard()->setText(Text());
}

// Written beside the target and renamed over it at the end: a failure leaves the old file as
// it was and no new one. Unbuffered, so that a write the system cuts short is seen here: the
// buffer's flush in commit() takes a short write for success and renames a fragment.
bool TSummaryForm::saveText(const QString& path, const QString& text, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    // After a short write the next one fails at once, with the system's reason.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            error = file.errorString();
            file.cancelWriting();
            return false;
        }
        done += written;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void TSummaryForm::SaveClick()
{
    const QString path = Seams::saveFileName(this, QStringLiteral("Save Settings Summary"), m_fileName,
                                             QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!saveText(path, Text(), error))
        report(QStringLiteral("Save Settings Summary"), QStringLiteral("Could not save %1: %2").arg(path, error));
}

void TSummaryForm::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Settings Summary"));
    if (!Seams::printDialog(printer, this))
        return;
    QString error;
    if (!SummaryPrinter::print(printer, Heading(), m_page, Groups(), error))
        report(QStringLiteral("Print Settings Summary"), QStringLiteral("Could not print: %1").arg(error));
}

void TSummaryForm::report(const QString& caption, const QString& text)
{
    Seams::MessageBoxRequest box;
    box.caption = caption;
    box.text = text;
    box.icon = Seams::MessageIcon::Warning;
    box.buttons = {Seams::MessageButton::Ok};
    box.defaultButton = Seams::MessageButton::Ok;
    box.owner = this;
    Seams::messageBox(box);
}
