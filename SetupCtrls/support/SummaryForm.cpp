#include "SummaryForm.h"

#include "base/Seams.h"
#include "widgets/StdCtrls.h"
#include "SummaryPrinter.h"
#include "board/RadioPanel.h"
#include "drawings/HardwareDrawing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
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
    refresh();
    TOwnerCentredForm::showEvent(event);
}

void TSummaryForm::scheduleRefresh()
{
    if (isVisible())
        m_refreshTimer.start();
}

void TSummaryForm::refresh()
{
    const QList<SettingsSummary::Group> groups = Groups();
    // The memo shows the lines without the last line feed, and is left alone when nothing
    // changed, so its scroll position stays.
    const QString shown = SettingsSummary::text(Heading(), groups).trimmed();
    if (SummaryMemo->toPlainText() != shown)
        SummaryMemo->setPlainText(shown);
    watch(groups);
}

// Controls and drawings appear at run time (a panel may build its jumpers when first
// entered), so each refresh looks again at what the panels hold.
void TSummaryForm::watch(const QList<SettingsSummary::Group>& groups)
{
    for (const SettingsSummary::Group& group : groups) {
        TRadioPanel* panel = group.panel;
        if (!panel)
            continue;
        panel->removeEventFilter(this);
        panel->installEventFilter(this);
        for (QWidget* child : panel->findChildren<QWidget*>()) {
            if (auto* box = qobject_cast<QComboBox*>(child))
                connect(box, &QComboBox::currentTextChanged, this, &TSummaryForm::scheduleRefresh, Qt::UniqueConnection);
            else if (auto* edit = qobject_cast<QLineEdit*>(child))
                connect(edit, &QLineEdit::textChanged, this, &TSummaryForm::scheduleRefresh, Qt::UniqueConnection);
            else if (auto* drawing = qobject_cast<THardwareDrawing*>(child))
                connect(drawing, &THardwareDrawing::StateTextChanged, this, &TSummaryForm::scheduleRefresh,
                        Qt::UniqueConnection);
        }
    }
}

bool TSummaryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved)
        scheduleRefresh();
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
