#pragma once
// The non-visual component a card page places once: at the host's first activation it adds
// the header line, the help and technical-support windows and, when the page asks for it,
// the installed-card listing; its 100-ms timer opens the help window once and drives the
// calibration passes.

#include "HelpForm.h"
#include "PCIForm.h"
#include "SummaryForm.h"
#include "TechForm.h"
#include "base/Types.h"
#include "widgets/StdCtrls.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class TMessageTimer;

using TPCIEvent = TEvent<QString(QObject* sender, qint32 cardIndex)>;
using TCalibEvent = TEvent<QString(QObject* sender, quint8 channel, bool& itsAllBad)>;

Q_DECLARE_METATYPE(TPCIEvent)
Q_DECLARE_METATYPE(TCalibEvent)

// Refers to the variable that holds a control, not to the control: the variable is read at
// each use, so a control created, replaced or cleared after registration is seen.
template <class T>
class TControlRef {
public:
    TControlRef() = default;
    template <class U>
    TControlRef(U* const* variable)
        : m_fetch([variable] { return static_cast<T*>(*variable); })
    {
    }
    template <class U>
    TControlRef(const QPointer<U>* variable)
        : m_fetch([variable] { return static_cast<T*>(variable->data()); })
    {
    }

    T* get() const { return m_fetch ? m_fetch() : nullptr; }

private:
    std::function<T*()> m_fetch;
};

// One row of a calibration page: line n of StatusList shows channel n, RunButton starts and
// stops the run, PassHidden is hidden by every pass.
struct TCalibControls {
    TControlRef<TMemo> StatusList;
    TControlRef<TButton> RunButton;
    TControlRef<QWidget> PassHidden;
};

class TSetupSupporter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE setCompanyName)
    Q_PROPERTY(QString CardNameA READ CardNameA WRITE setCardNameA)
    Q_PROPERTY(QString CardNameB READ CardNameB WRITE setCardNameB)
    Q_PROPERTY(bool UseCardNameB READ UseCardNameB WRITE setUseCardNameB)
    Q_PROPERTY(QString CallHow READ CallHow WRITE setCallHow)
    Q_PROPERTY(bool MultiPort READ MultiPort WRITE setMultiPort)
    // Published as int with its range: a visual designer has no editor for a byte.
    Q_PROPERTY(int Channels READ Channels WRITE setChannelsValue)
    Q_CLASSINFO("range:Channels", "0..255")
    Q_PROPERTY(bool ChangeButtons READ ChangeButtons WRITE setChangeButtons)
    Q_PROPERTY(bool bSeries READ bSeries WRITE setBSeries)
    Q_PROPERTY(TNotifyEvent OnBeginCalib READ OnBeginCalib WRITE setOnBeginCalib)
    Q_PROPERTY(TPCIEvent OnGetCardString MEMBER OnGetCardString)
    Q_PROPERTY(TCalibEvent OnGetCalibString MEMBER OnGetCalibString)
    Q_PROPERTY(TNotifyEvent OnStopButtonClick MEMBER OnStopButtonClick)
    Q_PROPERTY(TNotifyEvent OnStartButtonClick MEMBER OnStartButtonClick)

public:
    static constexpr int MaxCalibControls = 256;
    // The installed-cards list asks the page for at most this many lines, so that a driver
    // reporting absurd counts cannot hold up the start.
    static constexpr qint32 MaxListedCards = 256;
    // Longer card lines are cut to this many characters, the last one "…".
    static constexpr qsizetype MaxCardLine = 1024;

    // owner: the page's main window, or an object inside it; the windows that Activate builds
    // belong to the first TForm up the owner chain.
    explicit TSetupSupporter(QObject* owner = nullptr);
    ~TSetupSupporter() override;

    QString CompanyName() const { return m_companyName; }
    void setCompanyName(const QString& name) { m_companyName = name; }
    QString CardNameA() const { return m_cardNameA; }
    void setCardNameA(const QString& name) { m_cardNameA = name; }
    QString CardNameB() const { return m_cardNameB; }
    void setCardNameB(const QString& name) { m_cardNameB = name; }
    bool UseCardNameB() const { return m_useCardNameB; }
    void setUseCardNameB(bool use) { m_useCardNameB = use; }
    QString CallHow() const { return m_callHow; }
    void setCallHow(const QString& callHow) { m_callHow = callHow; }
    bool MultiPort() const { return m_multiPort; }
    void setMultiPort(bool multiPort) { m_multiPort = multiPort; }
    quint8 Channels() const { return m_channels; }
    void setChannels(quint8 channels) { m_channels = channels; }
    void setChannelsValue(int channels)
    {
        if (channels >= 0 && channels <= 255)
            m_channels = quint8(channels);
    }
    bool ChangeButtons() const { return m_changeButtons; }
    void setChangeButtons(bool change) { m_changeButtons = change; }
    bool bSeries() const { return m_bSeries; }
    void setBSeries(bool series) { m_bSeries = series; }
    const TNotifyEvent& OnBeginCalib() const { return m_onBeginCalib; }
    // Restarts a running timer's period, so the next pass comes a full period later.
    void setOnBeginCalib(const TNotifyEvent& event);

    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;

    // The card name and the " Series" suffix that every text uses.
    QString CardName() const;
    QString SeriesSuffix() const;

    // The help window's rich text for the current settings.
    QByteArray HelpText() const;

    // The one-shot start, called from the host's first activation. Whatever an earlier call
    // built before it failed is kept; once a call has succeeded, later calls do nothing.
    void Activate();

    THelpForm* HelpForm() const { return m_helpForm; }
    TTechForm* TechForm() const { return m_techForm; }
    TPCIForm* PCIForm() const { return m_pciForm; }
    TLabel* HeaderLabel() const { return m_headerLabel; }
    // Built when first opened, so it costs the start nothing.
    TSummaryForm* SummaryForm() const { return m_summaryForm; }
    bool HelpPending() const { return m_helpPending; }
    bool Calibrating() const { return m_calibrating; }
    bool timerRunning() const;

    // Stops timer 1 and starts it again while the help is pending or a run is going. Throws
    // EOutOfResources when the platform refuses the timer.
    void UpdateTimer();

    // Hides the window that holds the clicked button.
    Q_INVOKABLE void CloseButtonClick(QObject* sender);
    // Shows the installed-cards window.
    Q_INVOKABLE void DisplayPCIClick(QObject* sender);
    // Shows the settings summary, building it the first time.
    Q_INVOKABLE void SettingsSummaryClick(QObject* sender);

    // Calibration.
    const QList<TCalibControls>& CalibControls() const { return m_calibControls; }
    // Adds an entry; false, and nothing added, when the list already holds the maximum.
    bool AddCalibControls(const TCalibControls& controls);
    // The host's start of a run: every run button becomes a "Stop" button that runs
    // OnStopButtonClick, and the passes begin at the next tick.
    void StartCalibration();
    void SetCalibrating(bool calibrating);
    void CalibrationPass();
    void StopCalibration();
    void ShowChannelLine(quint8 channel, const QString& text);

private:
    TForm* mainForm() const;
    void tick();
    void buildHeaderLabel(TForm* main);
    void buildHelpForm(TForm* main);
    void buildTechForm(TForm* main);
    bool listInstalledCards(TForm* main);
    void addSummaryEntry(TForm* main);
    void nameBoards(TForm* main);

    QString m_companyName;
    QString m_cardNameA;
    QString m_cardNameB;
    bool m_useCardNameB = false;
    QString m_callHow;
    bool m_multiPort = false;
    quint8 m_channels = 8;
    bool m_changeButtons = true;
    bool m_bSeries = true;
    TNotifyEvent m_onBeginCalib;

    bool m_helpPending = false;
    bool m_calibrating = false;
    bool m_activated = false;
    bool m_cardFound = true;
    TMessageTimer* m_timerWindow;
    // Owned by the main window, which may free them first.
    QPointer<TLabel> m_headerLabel;
    QPointer<THelpForm> m_helpForm;
    QPointer<TTechForm> m_techForm;
    QPointer<TPCIForm> m_pciForm;
    QPointer<TMenuItem> m_summaryEntry;
    QPointer<TSummaryForm> m_summaryForm;
    QList<TCalibControls> m_calibControls;
};
