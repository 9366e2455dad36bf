/*
 * Expands a printf-like format into text and shows that text in a modal dialog. MessageBox formats
 * the message once, measures how it wraps, picks a size centered in the host view and hands the
 * finished text to MessageBoxRect. That function builds the dialog, lays out the chosen buttons,
 * runs it and frees it. Both ask HostFor for the same host, so the size measured here fits the
 * group that later executes the box.
 */
#include "msgbox.h"

#include <algorithm>

#include "app.h"
#include "tvinternal.h"

// Parameters are taken strictly in order, one per value directive. A parameter of the wrong kind
// is still used up: a text given to %d prints 0, while a number given to %s prints its decimal
// digits. A '%' at the very end is copied as it stands.
std::string FormatStr(std::string_view format, const TFormatArgs& params) {
  std::string out;
  size_t next = 0;
  auto arg = [&]() -> const TFormatArg* {
    return next < params.args.size() ? &params.args[next++] : nullptr;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%' || i + 1 >= format.size()) {
      out.push_back(c);
      continue;
    }
    size_t j = i + 1;
    bool left = false, zero = false;
    if (format[j] == '-') {
      left = true;
      ++j;
    }
    if (j < format.size() && format[j] == '0') {
      zero = true;
      ++j;
    }
    int width = 0;
    // Digits stop counting once width has reached 255, which keeps the product far from int
    // overflow; 999 is still read whole.
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 255)
      width = width * 10 + (format[j++] - '0');
    if (j >= format.size()) {
      out.append(format.substr(i));
      break;
    }
    char conv = format[j];
    std::string value;
    bool number = false;
    switch (conv) {
      case 's':
      case 'S': {
        const TFormatArg* a = arg();
        if (a) value = a->is_text ? a->text : std::to_string(a->number);
        break;
      }
      case 'd':
      case 'D': {
        const TFormatArg* a = arg();
        value = std::to_string(a && !a->is_text ? a->number : 0);
        number = true;
        break;
      }
      case 'x':
      case 'X': {
        const TFormatArg* a = arg();
        static const char kHex[] = "0123456789ABCDEF";
        // The value is cut to 32 bits, so -1 prints as FFFFFFFF. The do loop below runs at least
        // once, so 0 gives "0".
        uint64_t n = uint64_t(a && !a->is_text ? a->number : 0) & 0xFFFFFFFFu;
        do {
          value.insert(value.begin(), kHex[n & 15]);
          n >>= 4;
        } while (n);
        number = true;
        break;
      }
      case 'c': {
        const TFormatArg* a = arg();
        value = std::string(1, char(a && !a->is_text ? a->number : ' '));
        break;
      }
      case '%':
        value.assign(1, '%');
        break;
      default:
        // Not a directive: kept as written.
        out.append(format.substr(i, j - i + 1));
        i = j;
        continue;
    }
    if (int(value.size()) < width) {
      // Zeros go behind a minus sign: %05d with -42 has a pad of 2 and gives "-0042". Left
      // alignment wins over zeros, and texts are padded with blanks even when a zero flag is
      // given.
      size_t pad = size_t(width) - value.size();
      if (left)
        value.append(pad, ' ');
      else if (zero && number)
        value.insert(value[0] == '-' ? 1 : 0, pad, '0');
      else
        value.insert(0, pad, ' ');
    }
    out += value;
    i = j;
  }
  return out;
}

namespace {
const char* const kTitles[4] = {"Warning", "Error", "Information", "Confirm"};
struct ButtonDef {
  uint16_t flag;
  const char* title;
  uint16_t command;
};
// Table order is the order on screen from left to right, and the first button chosen becomes the
// default.
const ButtonDef kButtons[4] = {{mfYesButton, "~Y~es", cmYes},
                               {mfNoButton, "~N~o", cmNo},
                               {mfOKButton, "O~K~", cmOK},
                               {mfCancelButton, "Cancel", cmCancel}};

// The group a box runs in: the desktop unless mfInsertInApp asks for the application.
TGroup* HostFor(uint16_t options) {
  return (Desktop && !(options & mfInsertInApp)) ? static_cast<TGroup*>(Desktop) : Application;
}
}  // namespace

uint16_t MessageBoxRect(const TRect& r, std::string_view msg, const TFormatArgs& params,
                        uint16_t options) {
  TGroup* host = HostFor(options);
  if (!host) return cmCancel;
  auto* dialog = new TDialog(r, kTitles[options & 3]);
  // The text area is Size.X - 5 wide and Size.Y - 5 high. MessageBox wraps at width - 5 and adds 5
  // rows to match, so change these together.
  TRect text_r(3, 2, dialog->Size.X - 2, dialog->Size.Y - 3);
  dialog->Insert(new TStaticText(text_r, FormatStr(msg, params)));
  std::vector<TButton*> buttons;
  // Each button is 10 wide with a gap of 2, and starting at -2 drops the gap after the last. Two
  // buttons make 22, so in a box 40 wide the row starts at 9.
  int x = -2;
  for (const ButtonDef& b : kButtons) {
    if (!(options & b.flag)) continue;
    auto* button =
        new TButton(TRect(0, 0, 10, 2), b.title, b.command, buttons.empty() ? bfDefault : bfNormal);
    x += 12;
    buttons.push_back(button);
  }
  int start = std::max(1, (dialog->Size.X - x) / 2);
  for (TButton* b : buttons) {
    b->MoveTo(start, dialog->Size.Y - 3);
    start += 12;
    dialog->Insert(b);
  }
  dialog->SelectNext(false);
  uint16_t result = host->ExecView(dialog);
  dialog->Free();
  return result;
}

uint16_t MessageBox(std::string_view msg, const TFormatArgs& params, uint16_t options) {
  TGroup* host = HostFor(options);
  TPoint room = host ? host->Size : TPoint{80, 23};
  int button_count = 0;
  for (const ButtonDef& b : kButtons) button_count += (options & b.flag) ? 1 : 0;
  int width = std::min(std::max(40, button_count * 12 + 4), int(room.X));
  // Rows the text needs at this width; the box grows for long texts.
  std::string text = FormatStr(msg, params);
  int rows = int(tv_internal::WrapText(text, width - 5).size());
  // A wider box changes the wrapping, hence the second count of rows below.
  if (rows > 4) width = std::min(room.X, std::max(width, 60));
  rows = int(tv_internal::WrapText(text, width - 5).size());
  // Six rows give a height of 11, three rows the minimum of 9. The inner max keeps the upper bound
  // of clamp from falling below its lower one in a low host.
  int height = std::clamp(rows + 5, 9, std::max(9, room.Y));
  TRect r(0, 0, width, height);
  r.Move((room.X - width) / 2, (room.Y - height) / 2);
  // The message is formatted already: pass it through a %s of its own.
  return MessageBoxRect(r, "%s", {text}, options);
}
