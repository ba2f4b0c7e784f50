#pragma once
// The error codes the connector control gives with a line that did not reach the engine,
// numbered as the original platform numbers its network errors (a Winsock error as a Win32
// failure result), so a code reads the same in any message. The control always describes the
// failure itself; these codes travel with the error and are not shown.

#include "platform/com/HResult.h"

inline constexpr HRESULT WSAECONNRESET_HR = HResultFromWin32(10054);
inline constexpr HRESULT WSAETIMEDOUT_HR = HResultFromWin32(10060);
inline constexpr HRESULT WSAECONNREFUSED_HR = HResultFromWin32(10061);
inline constexpr HRESULT WSAEHOSTUNREACH_HR = HResultFromWin32(10065);
inline constexpr HRESULT WSAHOST_NOT_FOUND_HR = HResultFromWin32(11001);
// An HTTP answer the control did not expect (status or body).
inline constexpr HRESULT HTTP_E_STATUS_UNEXPECTED = MakeHResult(0x80190001u);
