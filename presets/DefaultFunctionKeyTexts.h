#pragma once
// The twelve built-in phrases, one for each of F1 to F12 and the preset buttons, used when the
// settings file does not give one. Every one is code page 932 text (program text); they are
// kept here in UTF-16, the form the buttons show, so that the window opens without the code
// page's converter, which loads when a line is sent or a settings file needs it. Written as
// escapes so the table does not depend on the compiler's source encoding.

#include <array>
#include <string_view>

#include <QString>

constexpr int FunctionKeyCount = 12;

// Entry i is the default for key F(i + 1) and ButtonFunctionKey(i + 1).
inline constexpr std::array<std::u16string_view, FunctionKeyCount> DefaultFunctionKeyTexts = {
    // よろしくおねがいします。
    u"\u3088\u308D\u3057\u304F\u304A\u306D\u304C\u3044\u3057\u307E\u3059\u3002",
    // 頑張りましょう。
    u"\u9811\u5F35\u308A\u307E\u3057\u3087\u3046\u3002",
    // グッジョブ！
    u"\u30B0\u30C3\u30B8\u30E7\u30D6\uFF01",
    // お疲れ様でした。
    u"\u304A\u75B2\u308C\u69D8\u3067\u3057\u305F\u3002",
    // ありがとうございます。
    u"\u3042\u308A\u304C\u3068\u3046\u3054\u3056\u3044\u307E\u3059\u3002",
    // どういたしまして。
    u"\u3069\u3046\u3044\u305F\u3057\u307E\u3057\u3066\u3002",
    // ごめんなさい。
    u"\u3054\u3081\u3093\u306A\u3055\u3044\u3002",
    // ドンマイ！
    u"\u30C9\u30F3\u30DE\u30A4\uFF01",
    // 討伐しませんか。
    u"\u8A0E\u4F10\u3057\u307E\u305B\u3093\u304B\u3002",
    // 捕獲しませんか。
    u"\u6355\u7372\u3057\u307E\u305B\u3093\u304B\u3002",
    // のんびりやりませんか。
    u"\u306E\u3093\u3073\u308A\u3084\u308A\u307E\u305B\u3093\u304B\u3002",
    // 了解しました。
    u"\u4E86\u89E3\u3057\u307E\u3057\u305F\u3002",
};

// Entry `index` (0 for F1 ... 11 for F12) as Unicode for the widgets; EListError outside.
QString DefaultFunctionKeyText(int index);
