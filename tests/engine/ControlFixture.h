#pragma once
// A connector control made the way the control host makes it (created by class id, given
// its 16 stored bytes), talking to an in-process simulated engine on a free loopback port.

#include <gtest/gtest.h>

#include <memory>

#include <QString>

#include "connector/KaiConnectorTypeLibrary.h"
#include "engine/KaiConnectorControl.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/OleObject.h"
#include "tools/simulator/EngineSimulator.h"

struct SendOutcome {
    HRESULT hr;
    TVariant result;
    EXCEPINFO error;
};

class ControlFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterKaiConnectorControl();
        ASSERT_TRUE(engine_.Start());
        std::shared_ptr<IUnknown> created;
        ASSERT_EQ(CoCreateInstance(CLASS_KaiConnector, IOleObject::IID, &created), S_OK);
        ASSERT_EQ(ComQuery(created, &object_), S_OK);
        std::shared_ptr<IPersistStreamInit> persist;
        ASSERT_EQ(ComQuery(created, &persist), S_OK);
        ASSERT_EQ(persist->Load(CreateMemoryStream(
                      QByteArray(KaiConnectorStoredState.data(), KaiConnectorStoredState.size()))),
                  S_OK);
        ASSERT_EQ(ComQuery(created, &connector_), S_OK);
    }

    void TearDown() override {
        if (object_) {
            object_->Close(OLECLOSE_NOSAVE);
        }
    }

    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(engine_.Port()); }

    // SendKaiCommand(command, length, address) as the wrapper calls it.
    SendOutcome Send(const QString& command, int32_t length = 0) {
        return Send(command, length, Address());
    }
    SendOutcome Send(const QString& command, int32_t length, const QString& address) {
        DISPPARAMS params;
        params.rgvarg = {TVariant::Bstr(address), TVariant::I4(length), TVariant::Bstr(command)};
        SendOutcome outcome{S_OK, {}, {}};
        outcome.hr = connector_->Invoke(DISPID_SendKaiCommand, GUID_NULL, 0, DISPATCH_METHOD,
                                        params, &outcome.result, &outcome.error);
        return outcome;
    }

    EngineSimulator engine_;  // declared first: outlives the control
    std::shared_ptr<IOleObject> object_;
    std::shared_ptr<_DKaiConnector> connector_;
};
