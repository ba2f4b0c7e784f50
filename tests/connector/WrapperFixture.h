#pragma once
// The connector placed on a window as the window places it, over a fresh fake control.

#include <gtest/gtest.h>

#include <memory>

#include <QByteArray>
#include <QString>
#include <QWidget>

#include "connector/KAICONNECTORLib_TLB.h"
#include "tests/support/FakeControl.h"

inline const QByteArray kStoredState(KaiConnectorStoredState.data(),
                                     KaiConnectorStoredState.size());
inline const QString kAddress = QStringLiteral("127.0.0.1");
inline const QString kCommand = QStringLiteral("KAI_CLIENT_CHAT;了解しました。;");

class WrapperFixture : public ::testing::Test {
  protected:
    // What the window does with its connector while it is built.
    TKaiConnector* Place() {
        auto* connector = new TKaiConnector(&window);
        connector->setObjectName(QStringLiteral("KaiConnector1"));
        connector->LoadStoredState(kStoredState);
        connector->SetBounds(262, -5, 32, 32);
        return connector;
    }
    // Fires the control's one event with its arguments in array order, the last one first.
    HRESULT FireKaiCommand(DISPID dispId = DISPID_KaiCommand) {
        return fake->Fire(dispId,
                          {TVariant::I4(15), TVariant::Bstr(QStringLiteral("127.0.0.1:34522")),
                           TVariant::I4(31), TVariant::Bstr(kCommand)});
    }

    std::shared_ptr<FakeControl> fake = std::make_shared<FakeControl>();
    FakeRegistration registration{fake};
    QWidget window;
};
