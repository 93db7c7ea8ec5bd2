/*
 * Builds the windows and menu entries that accompany a setup page and runs its calibration.
 * Activate creates them once and leaves the help window pending. A single timer serves both jobs:
 * a tick shows the pending help window, and later ticks each run one calibration pass. UpdateTimer
 * decides from m_helpPending and m_calibrating whether the timer runs, so it must follow a change
 * of either flag. A pass asks OnGetCalibString for a line per channel and writes it to the
 * registered lists, while StartCalibration and StopCalibration switch the run buttons between
 * their two handlers.
 */
#include "SetupSupporter.h"

#include "DriverLibrary.h"
#include "FormLayout.h"
#include "SupportTexts.h"
#include "base/Exceptions.h"
#include "base/Seams.h"
#include "board/BoardImage.h"
#include "board/Titles.h"
#include "page/ComponentRegistry.h"
#include "runtime/Application.h"
#include "runtime/MessageTimer.h"
#include "widgets/Menu.h"
#include "widgets/RichEdit.h"

#include <QApplication>
#include <algorithm>

namespace {

constexpr int TimerNumber = 1;
constexpr int TimerPeriod = 100;

// The first top-level item captioned "&File", where the supporter adds its entries.
TMenuItem* fileMenu(TForm* main)
{
    TMainMenu* menu = main->Menu();
    // A form without a main menu skips the loop and gives null, as does a menu without such an
    // item; callers must test for it.
    for (int i = 0; menu && i < menu->count(); ++i) {
        if (TMenuItem* item = menu->item(i); item && item->Caption() == QLatin1String("&File"))
            return item;
    }
    return nullptr;
}

// A card line as long as a window can show: a page's text of a megabyte would hold the
// window up for minutes.
QString cardLine(const QString& text)
{
    if (text.size() <= TSetupSupporter::MaxCardLine)
        return text;
    // One place is kept for the ellipsis, so the result is no longer than MaxCardLine. A surrogate
    // pair at the cut is dropped whole.
    qsizetype kept = TSetupSupporter::MaxCardLine - 1;
    if (text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}

void showAndRaise(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
}

} // namespace

TSetupSupporter::TSetupSupporter(QObject* owner)
    : QObject(owner), m_timerWindow(new TMessageTimer(this))
{
    m_timerWindow->setObjectName(QStringLiteral("TimerWindow"));
    m_timerWindow->OnTimer = [this](int id) {
        if (id == TimerNumber)
            tick();
    };
}

TSetupSupporter::~TSetupSupporter()
{
    m_calibrating = false;
    // Nothing is pending for a supporter that goes, so the timer only stops (stopping cannot
    // fail): a help window still pending after a refused start would otherwise ask for the
    // timer again and report the refusal from here, after Exit.
    m_helpPending = false;
    m_timerWindow->stop(TimerNumber);
    // Deleted here and not left to QObject's destructor, which runs after this object's members
    // are gone, while OnTimer still refers to them.
    delete m_timerWindow;
}

void TSetupSupporter::setOnBeginCalib(const TNotifyEvent& event)
{
    m_onBeginCalib = event;
    // A running timer is stopped and started again, so its current period begins anew; an idle one
    // stays idle.
    UpdateTimer();
}

QString TSetupSupporter::CardName() const
{
    return m_useCardNameB ? m_cardNameB : m_cardNameA;
}

QString TSetupSupporter::SeriesSuffix() const
{
    return m_bSeries ? QStringLiteral(" Series") : QString();
}

TForm* TSetupSupporter::mainForm() const
{
    // Climbs from the owner upwards, so the nearest enclosing form is taken. Null if the supporter
    // is not owned, directly or indirectly, by a form.
    for (QObject* owner = parent(); owner; owner = owner->parent()) {
        if (auto* form = qobject_cast<TForm*>(owner))
            return form;
    }
    return nullptr;
}

bool TSetupSupporter::timerRunning() const
{
    return m_timerWindow->isActive(TimerNumber);
}

void TSetupSupporter::Activate()
{
    TForm* main = mainForm();
    // Leaves m_activated unset when there is no form yet, so a later call can still do the work.
    if (m_activated || !main || ComponentRegistry::inDesignMode(this))
        return;
    // Each part is built only if it is absent. When UpdateTimer throws below, m_activated stays
    // false, and a repeated call reuses what exists instead of building it twice.
    if (!m_headerLabel)
        buildHeaderLabel(main);
    if (!m_helpForm)
        buildHelpForm(main);
    if (!m_techForm)
        buildTechForm(main);
    // OnGetCardString has to be assigned before activation: without it neither the card window nor
    // its menu entry is made.
    if (OnGetCardString && !m_pciForm)
        m_cardFound = listInstalledCards(main);
    if (!m_summaryEntry)
        addSummaryEntry(main);
    nameBoards(main);
    // A page that cannot list cards counts as having found one here. The caption comes after the
    // listing because it depends on m_cardFound.
    m_headerLabel->setCaption(SupportTexts::headerText(CardName(), m_bSeries, m_cardFound || !OnGetCardString));
    m_helpPending = true;
    UpdateTimer();
    m_activated = true;
}

void TSetupSupporter::buildHeaderLabel(TForm* main)
{
    auto* label = new TLabel(main->client());
    label->setObjectName(QStringLiteral("HeaderLabel"));
    FormLayout::setPointFont(label, QStringLiteral("Tahoma"), 18, true);
    label->setFontColor(clBlack);
    label->setAlignment(taCenter);
    label->setAlign(alTop);
    label->show();
    m_headerLabel = label;
}

QByteArray TSetupSupporter::HelpText() const
{
    SupportTexts::HelpSettings settings;
    settings.companyName = m_companyName;
    settings.cardName = CardName();
    settings.seriesSuffix = SeriesSuffix();
    settings.multiPort = m_multiPort;
    settings.listsCards = bool(OnGetCardString);
    return SupportTexts::helpText(settings);
}

void TSetupSupporter::buildHelpForm(TForm* main)
{
    auto* form = new THelpForm(main);
    // The text is composed and loaded once, so names and settings changed after activation do not
    // reach the help window.
    form->HelpRich->loadRtf(HelpText());
    form->scaleToScreen(Seams::screenSize());
    m_helpForm = form;
}

void TSetupSupporter::buildTechForm(TForm* main)
{
    auto* form = new TTechForm(main);
    form->setText(SupportTexts::techSupportText(m_companyName, m_callHow));
    form->CloseButton->OnClick = [this](QObject* sender) { CloseButtonClick(sender); };
    m_techForm = form;
}

// Expects OnGetCardString to be set, which Activate checks. Returns true if at least one card gave
// a text that is not empty.
bool TSetupSupporter::listInstalledCards(TForm* main)
{
    const QString cardName = CardName();

    if (TMenuItem* file = fileMenu(main)) {
        auto* entry = new TMenuItem(file);
        entry->setObjectName(QStringLiteral("DisplayPCI"));
        entry->setCaption(SupportTexts::displayPCICaption(cardName));
        entry->OnClick = [this](QObject* sender) { DisplayPCIClick(sender); };
        file->insert(0, entry);
    }

    auto* form = new TPCIForm(main);
    form->setCaption(SupportTexts::pciFormCaption(cardName));
    form->CloseButton->OnClick = [this](QObject* sender) { CloseButtonClick(sender); };
    m_pciForm = form;
    form->show();

    TDriverLibrary& driver = TDriverLibrary::instance();
    driver.LoadDriverLibrary();
    const qint32 count = driver.GetNumCards();

    bool found = false;
    // A count of zero or less asks for no card and falls through to the "No Card Found" text.
    if (count > 0) {
        form->PCIMemo->clear();
        for (qint32 card = 0; card < std::min(count, MaxListedCards); ++card) {
            const QString text = OnGetCardString(this, card);
            // A card with an empty text gets no line and does not count as found, so a count of 3
            // with three empty texts still reads "No Card Found".
            if (text.isEmpty())
                continue;
            form->PCIMemo->addLine(cardLine(text));
            found = true;
        }
    }
    if (!found)
        form->PCIMemo->setPlainText(QStringLiteral("No Card Found"));
    if (count > MaxListedCards)
        form->PCIMemo->addLine(SupportTexts::moreCardsLine(qint64(count) - MaxListedCards));
    return found;
}

// Just above the Exit entry ("&Exit", or Exit with its accelerator elsewhere), a separator
// between; a File menu without one gets it at the end.
void TSetupSupporter::addSummaryEntry(TForm* main)
{
    TMenuItem* file = fileMenu(main);
    if (!file)
        return;
    // Starts at the end of the menu, which remains the place if no Exit entry turns up.
    int exit = file->count();
    for (int i = 0; i < file->count(); ++i) {
        if (file->item(i) && Titles::RemoveAmpersands(file->item(i)->Caption()) == QLatin1String("Exit")) {
            exit = i;
            break;
        }
    }
    auto* entry = new TMenuItem(file);
    entry->setObjectName(QStringLiteral("SettingsSummary"));
    entry->setCaption(QStringLiteral("Settings &Summary..."));
    entry->OnClick = [this](QObject* sender) { SettingsSummaryClick(sender); };
    file->insert(exit, entry);
    // With Open and Exit, exit is 1: the entry goes to 1, the count becomes 3, and since 1 < 2 a
    // separator follows at 2, before Exit. With Open alone the entry is last (1 < 1 fails) and
    // needs no separator.
    if (exit < file->count() - 1) {
        auto* separator = new TMenuItem(file);
        separator->setObjectName(QStringLiteral("SummarySeparator"));
        separator->setCaption(QStringLiteral("-"));
        file->insert(exit + 1, separator);
    }
    m_summaryEntry = entry;
}

// A screen reader calls the photograph after the card.
void TSetupSupporter::nameBoards(TForm* main)
{
    if (CardName().isEmpty())
        return;
    for (TBoardImage* board : main->findChildren<TBoardImage*>()) {
        // A name the page has already given its board is kept.
        if (board->accessibleName().isEmpty())
            board->setAccessibleName(CardName() + QStringLiteral(" card"));
    }
}

void TSetupSupporter::SettingsSummaryClick(QObject*)
{
    TForm* main = mainForm();
    if (!main)
        return;
    if (!m_summaryForm) {
        // The window belongs to the main form and may outlive the supporter, so the heading is
        // read through a guarded pointer and is empty once the supporter or its label is gone. The
        // caption is fetched at each call, but the file name is fixed when the window is first
        // made.
        const QPointer<TSetupSupporter> self(this);
        auto heading = [self] { return self && self->m_headerLabel ? self->m_headerLabel->Caption() : QString(); };
        const QString name = CardName().isEmpty() ? QStringLiteral("settings.txt") : CardName() + QStringLiteral(" settings.txt");
        m_summaryForm = new TSummaryForm(main, heading, name);
    }
    showAndRaise(m_summaryForm);
    m_summaryForm->activateWindow();
}

void TSetupSupporter::UpdateTimer()
{
    // Stopped first in all cases, so clearing both flags is enough to end the ticks. If the start
    // is refused, the exception leaves the flags as they were set, with no timer running.
    m_timerWindow->stop(TimerNumber);
    if ((m_calibrating || m_helpPending) && !m_timerWindow->start(TimerNumber, TimerPeriod))
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TSetupSupporter::tick()
{
    if (m_helpPending) {
        // A box open at start-up (a photograph that cannot be decoded) is modal: shown over
        // it, the help window would hide the one thing that takes input. It waits.
        if (QApplication::activeModalWidget())
            return;
        showAndRaise(m_helpForm);
        // Cleared before UpdateTimer, which reads it: the timer then stops unless a calibration is
        // under way, whose first pass comes with the next tick.
        m_helpPending = false;
        UpdateTimer();
        return;
    }
    CalibrationPass();
}

void TSetupSupporter::CloseButtonClick(QObject* sender)
{
    // The button's own top-level window is hidden, so one handler serves several windows. They are
    // not destroyed, and DisplayPCIClick can show the card window again.
    if (auto* button = qobject_cast<QWidget*>(sender))
        button->window()->hide();
}

void TSetupSupporter::DisplayPCIClick(QObject*)
{
    showAndRaise(m_pciForm);
}

bool TSetupSupporter::AddCalibControls(const TCalibControls& controls)
{
    // A full list refuses further controls, and the caller learns it from the result.
    if (m_calibControls.size() >= MaxCalibControls)
        return false;
    m_calibControls.append(controls);
    return true;
}

void TSetupSupporter::StartCalibration()
{
    for (const TCalibControls& controls : std::as_const(m_calibControls)) {
        // A set of controls may lack a button, so each is tested before use.
        if (TButton* button = controls.RunButton.get()) {
            button->OnClick = std::as_const(OnStopButtonClick);
            button->setText(QStringLiteral("Stop"));
        }
    }
    SetCalibrating(true);
}

void TSetupSupporter::SetCalibrating(bool calibrating)
{
    // Starting again while running leaves the timer alone, so its period is not restarted. The
    // flag is changed before UpdateTimer because that reads it.
    if (calibrating == m_calibrating)
        return;
    m_calibrating = calibrating;
    UpdateTimer();
}

void TSetupSupporter::CalibrationPass()
{
    fire(m_onBeginCalib, this);

    if (!OnGetCalibString) {
        // The passes are halted before the box opens, so that no tick starts another one while it
        // waits for an answer. StopCalibration afterwards resets the buttons.
        SetCalibrating(false);
        Seams::MessageBoxRequest box;
        box.caption = QStringLiteral("OnGetCalibString Not Assigned");
        box.text = QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned.");
        box.icon = Seams::MessageIcon::Warning;
        box.buttons = {Seams::MessageButton::Ok};
        box.defaultButton = Seams::MessageButton::Ok;
        box.topMost = true;
        box.owner = mainForm();
        Seams::messageBox(box);
        StopCalibration();
        return;
    }

    for (const TCalibControls& controls : std::as_const(m_calibControls)) {
        if (QWidget* hidden = controls.PassHidden.get())
            hidden->hide();
    }

    // One flag is handed to the handler for all channels. It starts true and has to be cleared by
    // at least one channel for the pass to count as working; with no channels it stays true.
    bool itsAllBad = true;
    for (int channel = 0; channel < int(m_channels); ++channel) {
        const QString text = OnGetCalibString(this, quint8(channel), itsAllBad);
        ShowChannelLine(quint8(channel), text);
    }

    if (itsAllBad) {
        SetCalibrating(false);
        Seams::MessageBoxRequest box;
        box.caption = QStringLiteral("Total A/D failure");
        box.text = QStringLiteral("Total A/D failure. The card may not be installed, or it may be "
                                  "installed at a different base address.");
        box.icon = Seams::MessageIcon::Warning;
        box.buttons = {Seams::MessageButton::Retry, Seams::MessageButton::Cancel};
        box.defaultButton = Seams::MessageButton::Cancel;
        box.topMost = true;
        box.owner = mainForm();
        // Retry sets the timer going again and the next tick makes a new pass. The buttons were
        // not touched meanwhile and still read "Stop". Cancel resets them through StopCalibration.
        if (Seams::messageBox(box) == Seams::MessageButton::Retry)
            SetCalibrating(true);
        else
            StopCalibration();
    }
}

void TSetupSupporter::StopCalibration()
{
    // With m_changeButtons false the buttons keep their present text and handler, and only the
    // passes end.
    if (m_changeButtons) {
        for (const TCalibControls& controls : std::as_const(m_calibControls)) {
            if (TButton* button = controls.RunButton.get()) {
                button->OnClick = std::as_const(OnStartButtonClick);
                button->setText(QStringLiteral("Start"));
            }
        }
    }
    SetCalibrating(false);
}

void TSetupSupporter::ShowChannelLine(quint8 channel, const QString& text)
{
    // The text is formatted once and written to each list at the channel's own index, so channel 3
    // uses index 3 and a new pass replaces the previous reading.
    const QString line = SupportTexts::channelLine(channel, text);
    for (const TCalibControls& controls : std::as_const(m_calibControls)) {
        if (TMemo* list = controls.StatusList.get())
            list->setLine(channel, line);
    }
}
