#pragma once
// The main window: the one form of the program, into which the card page is loaded. Its
// published handlers are bound to the page's events by name; its fields are the page's
// components, found by name once the page is loaded.

#include "widgets/Form.h"

#include <QPointer>
#include <array>

class TBaseAddress;
class TBoardImage;
class TComboBox;
class TEdit;
class TMainMenu;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
class TTwoJumper;

class TMainForm : public TForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    // A component of the page by its name, or null.
    template <class T = QObject>
    T* component(const QString& name) const
    {
        return findChild<T*>(name);
    }

    // Takes the page's components into the fields below; run once the page is loaded.
    void resolveComponents();
    // The page's restored bounds (outer, frame included) where the screen's available area
    // holds them; else clamped into it, size first, then place.
    static QRect fitToScreen(QRect outer, QRect available);
    // Applies fitToScreen to the window's bounds on its screen; run before it first shows.
    void fitRestoredBounds();
    // Tells the settings summary of the IRQ row that the panel builds when first entered.
    void describeIRQRow();

    // Start-up and menus.
    Q_INVOKABLE void Exit2Click(QObject* sender);
    Q_INVOKABLE void FormActivate(QObject* sender);
    Q_INVOKABLE void Howtousethisprogram1Click(QObject* sender);
    Q_INVOKABLE void TechnicalSupport1Click(QObject* sender);

    // The card page's controls.
    Q_INVOKABLE void BaseEditKeyPress(QObject* sender, QChar& key);
    Q_INVOKABLE void BaseBAChange(QObject* sender);
    Q_INVOKABLE void IRQPanelEnter(QObject* sender);
    Q_INVOKABLE void IRQJumperClick(QObject* sender);
    Q_INVOKABLE void IRQBoxChange(QObject* sender);
    Q_INVOKABLE void BufferPanelEnter(QObject* sender);
    Q_INVOKABLE void BufferBoxChange(QObject* sender);
    Q_INVOKABLE void BufferJumperClick(QObject* sender);
    Q_INVOKABLE void IEnablePanelEnter(QObject* sender);
    Q_INVOKABLE void IEnableBoxChange(QObject* sender);
    Q_INVOKABLE void IEnableJumperClick(QObject* sender);

    // The base-address entry: the field's text made an address and shown on the switches.
    void EnterBaseAddress();

    QPointer<TBoardImage> BoardImage1;
    QPointer<TRadioPanel> BasePanel;
    QPointer<TBaseAddress> BaseBA;
    QPointer<TEdit> BaseEdit;
    QPointer<TRadioPanel> IRQPanel;
    QPointer<TComboBox> IRQBox;
    QPointer<TRadioPanel> BufferPanel;
    QPointer<TThreeJumper> BufferJumper;
    QPointer<TComboBox> BufferBox;
    QPointer<TRadioPanel> IEnablePanel;
    QPointer<TThreeJumper> IEnableJumper;
    QPointer<TComboBox> IEnableBox;
    QPointer<TMainMenu> MainMenu1;
    QPointer<TSetupSupporter> SetSup;
    // The interrupt row, built at the first entry into its panel; index 1 to 11.
    std::array<QPointer<TTwoJumper>, 12> IRQJumpers;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The Help entries need the supporter's windows: a start that failed is tried again.
    void startAgainIfFailed();
};

// The program's one main window, set at start.
extern QPointer<TMainForm> MainForm;
