#pragma once
// The wrapper for the connector control: it hosts the control on the window, sends the
// engine commands through the control's one method, and passes on the control's one event.

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>

#include "connector/KaiConnectorTypeLibrary.h"
#include "platform/codepage/ProgramText.h"
#include "platform/com/OleControl.h"

// The control passed on a command: its text and length, and who sent it with its length.
using TKaiConnectorKaiCommand =
    std::function<void(QObject* ASender, const WideString& psData, int32_t lDataLength,
                       const WideString& psSender, int32_t lSenderLength)>;

class TKaiConnector : public TOleControl {
  public:
    // Creates the control. Throws EOleSysError when it cannot be created.
    explicit TKaiConnector(QWidget* parent);
    ~TKaiConnector() override;

    // Hands one command with its length and the engine's address to the control, activating
    // the control first if needed. Throws EOleSysError, EOleException, EOleError or
    // EIntfCastError.
    bool SendKaiCommand(const WideString& command, int32_t length, const WideString& address);

    // Obtains the control's default interface once; later calls do nothing.
    void EnsureConnectorInterface();
    // Empty until first obtained.
    const std::shared_ptr<_DKaiConnector>& ConnectorInterface() const {
        return connectorInterface_;
    }

    TKaiConnectorKaiCommand OnKaiCommand;

  protected:
    TControlData InitControlData() override;
    void InvokeEvent(DISPID dispId, const DISPPARAMS& params) override;

  private:
    std::shared_ptr<_DKaiConnector> connectorInterface_;
};
