/*
 * Builds a form with one combo box for each entry of the subject and reports which texts differ
 * from those it was opened with. The box's current text is the value for every kind, so the choose
 * buttons only put a new text into their box and changes() reads them all alike. Nothing is
 * written to the component from here: the caller takes changes() and applies them.
 */
#include "PageValuesDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon swatch(TColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// The names to choose from, the value's own first where it is not one of them, so that
// opening and closing the dialog changes nothing.
void fill(QComboBox* box, const QStringList& choices, const QString& text, bool none)
{
    // The empty item lets a value be taken away. An empty text finds this item below, so no second
    // one is added.
    if (none)
        box->addItem(QString());
    box->addItems(choices);
    if (box->findText(text) < 0)
        box->addItem(text);
    box->setCurrentIndex(box->findText(text));
}

} // namespace

PageValuesDialog::PageValuesDialog(Subject subject, QWidget* parent)
    : QDialog(parent), m_subject(std::move(subject))
{
    setWindowTitle(tr("%1 page values").arg(m_subject.objectName));
    auto* form = new QFormLayout;
    // The rows follow the order of the entries, and a value with no text yet starts out empty.
    for (const PageValues::Entry& entry : std::as_const(m_subject.entries))
        form->addRow(QString::fromLatin1(entry.name), makeEditor(entry, m_subject.texts.value(entry.uiName)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

QWidget* PageValuesDialog::makeEditor(const PageValues::Entry& entry, const QString& text)
{
    using PageValues::Kind;
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(entry.uiName));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The combo box is what gets registered, even when the widget returned is a row around it, so
    // editor() and changes() need not know the difference.
    m_editors.insert(entry.uiName, box);
    // Stays null for references and events, which have nothing but their list; the other kinds set
    // it and get a "..." button.
    void (PageValuesDialog::*choose)(QComboBox*) = nullptr;
    switch (entry.kind) {
    case Kind::Reference:
        fill(box, PageValues::referenceChoices(entry.type, m_subject.candidates, m_subject.objectName), text, true);
        break;
    case Kind::Event:
        fill(box, PageValues::handlerChoices(entry.type, m_subject.handlers), text, true);
        break;
    case Kind::Color:
        box->setEditable(true);
        for (const PageValues::NamedColor& named : PageValues::namedColors())
            box->addItem(swatch(named.color), QLatin1String(named.name));
        // A value without a name, such as "0x0012ABCD", is added as an item of its own with its
        // swatch. A text that is no colour is kept too, with an empty icon, so that opening the
        // dialog does not lose it.
        if (box->findText(text) < 0) {
            const std::optional<TColor> color = PageValues::parseColor(text);
            box->addItem(color ? swatch(*color) : QIcon(), text);
        }
        box->setCurrentIndex(box->findText(text));
        choose = &PageValuesDialog::chooseColor;
        break;
    case Kind::Font:
        box->setEditable(true);
        fill(box, {}, text, false);
        choose = &PageValuesDialog::chooseFont;
        break;
    case Kind::Resource:
        box->setEditable(true);
        fill(box, m_subject.resources, text, true);
        choose = &PageValuesDialog::choosePicture;
        break;
    }
    if (!choose)
        return box;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    auto* button = new QToolButton;
    button->setText(QStringLiteral("..."));
    button->setObjectName(QString::fromLatin1(entry.uiName) + QStringLiteral("_choose"));
    // box and choose are captured by value because this function has returned by the time of the
    // click. With the dialog as context, the connection ends when the dialog does.
    connect(button, &QToolButton::clicked, this, [this, box, choose] { (this->*choose)(box); });
    layout->addWidget(button);
    return row;
}

void PageValuesDialog::chooseColor(QComboBox* editor)
{
    // A text that cannot be read opens the colour dialog on black.
    const TColor current = PageValues::parseColor(editor->currentText()).value_or(clBlack);
    const QColor chosen = QColorDialog::getColor(toQColor(current), this);
    // An invalid colour means that the dialog was cancelled; the text stays.
    if (!chosen.isValid())
        return;
    // Red goes into the lowest byte and blue into the third: red 0x12, green 0x34 and blue 0x56
    // give 0x00563412.
    const TColor color = TColor(chosen.red()) | TColor(chosen.green()) << 8 | TColor(chosen.blue()) << 16;
    editor->setCurrentText(PageValues::colorText(color));
}

void PageValuesDialog::chooseFont(QComboBox* editor)
{
    bool ok = false;
    const QFont page = PageValues::parseFont(editor->currentText(), font());
    // The dialog shows the family the system really uses for the page's font. QFontInfo gives that
    // name, so pageFontFrom() can tell an untouched family from a chosen one.
    const QFont chosen = QFontDialog::getFont(&ok, page, this);
    if (ok)
        editor->setCurrentText(
            PageValues::fontText(PageValues::pageFontFrom(page, QFontInfo(page).family(), chosen, logicalDpiY())));
}

void PageValuesDialog::choosePicture(QComboBox* editor)
{
    // The chosen file is stored relative to the form's directory, as DesignBinder resolves it.
    // Cancelling gives an empty name and leaves the text alone.
    const QString file = QFileDialog::getOpenFileName(this, tr("Picture"), m_subject.formDir.path(),
                                                      tr("Pictures (*.jpg *.jpeg *.bmp *.png);;All files (*)"));
    if (!file.isEmpty())
        editor->setCurrentText(m_subject.formDir.relativeFilePath(file));
}

QComboBox* PageValuesDialog::editor(const QByteArray& uiName) const
{
    // Null for a name that is not among the entries.
    return m_editors.value(uiName);
}

QHash<QByteArray, QString> PageValuesDialog::changes() const
{
    QHash<QByteArray, QString> changed;
    for (auto it = m_editors.constBegin(); it != m_editors.constEnd(); ++it) {
        const QString text = it.value()->currentText();
        // Compared with the text at opening, so a value changed and then put back is not reported.
        // An emptied value is reported with an empty text, which the caller must take as a change.
        if (text != m_subject.texts.value(it.key()))
            changed.insert(it.key(), text);
    }
    return changed;
}
