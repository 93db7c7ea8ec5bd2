/*
 * Keeps the text in m_text and passes it to the memo through applyText, reached from the first
 * showEvent or, once m_shown is set, directly from setText.
 */
#include "TechForm.h"

#include "FormLayout.h"
#include "widgets/StdCtrls.h"

#include <QShowEvent>

TTechForm::TTechForm(QWidget* owner)
    : TOwnerCentredForm(owner)
{
    setObjectName(QStringLiteral("TechForm"));
    setCaption(QStringLiteral("Technical Support"));
    setAlwaysOnTop(true);

    const FormLayout::MemoWithClose controls = FormLayout::addMemoWithClose(this, QStringLiteral("TechMemo"));
    TechMemo = controls.memo;
    CloseButton = controls.close;
    FormLayout::fitMemoWithClose(this, controls, true);
}

void TTechForm::setText(const QString& text)
{
    m_text = text;
    if (m_shown)
        applyText();
}

void TTechForm::applyText()
{
    // Empty pieces are kept, so "A\r\n\r\nB" gives three lines with a blank one between the
    // paragraphs.
    TechMemo->setLines(m_text.split(QStringLiteral("\r\n")));
}

void TTechForm::showEvent(QShowEvent* event)
{
    if (!m_shown) {
        m_shown = true;
        applyText();
    }
    TOwnerCentredForm::showEvent(event);
}
