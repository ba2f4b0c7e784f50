#pragma once
// The connector control's fixed identities: its class, its default dispatch interface with
// the one method, and its event interface with the one event. The wrapper and the control
// itself both hold to these.

#include <array>

#include "platform/com/Dispatch.h"

inline constexpr TGUID CLASS_KaiConnector{
    0xCF63B713, 0x2996, 0x4A5A, {0x85, 0xBA, 0xD2, 0x2B, 0x72, 0x66, 0x84, 0x0A}};
inline constexpr TGUID DIID__DKaiConnector{
    0xA466FA35, 0x3B29, 0x4597, {0xB6, 0xFE, 0x6D, 0xF0, 0x38, 0xA1, 0xE8, 0x15}};
inline constexpr TGUID DIID__DKaiConnectorEvents{
    0x1C8296C9, 0xCB42, 0x40DF, {0xAA, 0x2E, 0x82, 0x87, 0xA9, 0xFB, 0x46, 0xDA}};

// The state KaiConnector1 has stored with the window. The host hands these bytes to the control
// unchanged when it activates it; nothing in the program reads them.
inline constexpr std::array<char, 16> KaiConnectorStoredState{
    0x00, 0x00, 0x01, 0x00, 0x56, 0x0a, 0x00, 0x00, 0x2b, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// _DKaiConnector, dispatch id 1:
//   SendKaiCommand(command: VT_BSTR, length: VT_I4, address: VT_BSTR) -> VT_BOOL
inline constexpr DISPID DISPID_SendKaiCommand = 1;
// _DKaiConnectorEvents, dispatch id 1:
//   KaiCommand(psData: VT_BSTR, lDataLength: VT_I4, psSender: VT_BSTR, lSenderLength: VT_I4)
inline constexpr DISPID DISPID_KaiCommand = 1;

// The control's default interface: dispatch only, so it adds no methods of its own.
struct _DKaiConnector : virtual IDispatch {
    static constexpr TGUID IID = DIID__DKaiConnector;
};
