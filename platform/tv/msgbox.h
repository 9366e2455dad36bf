// MessageBox and FormatStr.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/rtl/rtl.h"
#include "views.h"

// One parameter of FormatStr: a number (%d, %D, %x, %c) or a text (%s, %S).
struct TFormatArg {
  bool is_text = false;
  int64_t number = 0;
  std::string text;

  template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
  TFormatArg(T n) : number(int64_t(n)) {}
  TFormatArg(const char* s) : is_text(true), text(s ? s : "") {}
  TFormatArg(std::string_view s) : is_text(true), text(s) {}
  TFormatArg(const std::string& s) : is_text(true), text(s) {}
  template <int N>
  TFormatArg(const String<N>& s) : is_text(true), text(s.view()) {}
  // A heap string (nil: the empty text).
  template <int N>
  TFormatArg(const String<N>* s)
      : is_text(true), text(s ? std::string(s->view()) : std::string()) {}
};

// The parameters of a message: nullptr for none, or a braced list.
struct TFormatArgs {
  std::vector<TFormatArg> args;
  TFormatArgs(std::nullptr_t) {}
  TFormatArgs(std::initializer_list<TFormatArg> list) : args(list) {}
};

// The format with %s/%S (text), %d/%D (number), %x (hex), %c (character)
// and %% replaced; an optional '-' and width pad the value (left-aligned
// with '-'), a leading '0' pads numbers with zeros. Missing parameters give
// empty texts and 0.
std::string FormatStr(std::string_view format, const TFormatArgs& params);

// Message types (low bits) and buttons.
constexpr uint16_t mfWarning = 0x0000;
constexpr uint16_t mfError = 0x0001;
constexpr uint16_t mfInformation = 0x0002;
constexpr uint16_t mfConfirmation = 0x0003;
constexpr uint16_t mfInsertInApp = 0x0080;
constexpr uint16_t mfYesButton = 0x0100;
constexpr uint16_t mfNoButton = 0x0200;
constexpr uint16_t mfOKButton = 0x0400;
constexpr uint16_t mfCancelButton = 0x0800;
constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// Shows a modal box with the formatted message, titled by its type, and the
// chosen buttons; returns the command of the button pressed (cmCancel for
// Esc or the close box). Works from Init before Run and inside Valid.
uint16_t MessageBox(std::string_view msg, const TFormatArgs& params, uint16_t options);
// The same in the given rectangle of the desktop.
uint16_t MessageBoxRect(const TRect& r, std::string_view msg, const TFormatArgs& params,
                        uint16_t options);
