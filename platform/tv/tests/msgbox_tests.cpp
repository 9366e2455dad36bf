/*
 * Checks FormatStr's parameter substitution and the message boxes built on it, by comparing
 * formatted text, button results and screen rows. Message boxes take their keys from the script
 * given to BootWith and return before the application's Run is called, or run nested inside it.
 * The trailing Alt+X is left for Run, which needs it to end.
 */
#include <gtest/gtest.h>

#include "tvtest.h"

using namespace tvtest;

TEST(FormatStr, Parameters) {
  ShortString name = "Baza.TVF";
  PString heap = &name;
  EXPECT_EQ(FormatStr("Error opening file (%S).", {heap}), "Error opening file (Baza.TVF).");
  EXPECT_EQ(FormatStr("Number must be from %D to %D.", {1, 12}), "Number must be from 1 to 12.");
  EXPECT_EQ(FormatStr("Nie potrafi\x8d znale\x93\x90 zbioru (%s).", {"VordDane.TVF"}),
            "Nie potrafi\x8d znale\x93\x90 zbioru (VordDane.TVF).");
  // The width counts the sign, so -7 under %03d becomes "-07". Hexadecimal digits come out in
  // capitals, and %% takes no parameter.
  EXPECT_EQ(FormatStr("[%5d|%-4s|%03d|%x|%c|%%]", {42, "ab", -7, 255, 'Q'}),
            "[   42|ab  |-07|FF|Q|%]");
  // With no parameters, %s gives empty text and %d gives 0.
  EXPECT_EQ(FormatStr("%s and %d", nullptr), " and 0");
  EXPECT_EQ(FormatStr("50%", nullptr), "50%");
  PString none = nullptr;
  EXPECT_EQ(FormatStr("<%s>", {none}), "<>");
}

namespace {
uint16_t Box(const std::string& keys, uint16_t options, std::string* title = nullptr) {
  BootWith(keys + "key Alt+X\n");
  TApplication app;
  app.Init();
  // The box handles its own events until a button or Esc closes it, so the result is known before
  // Run starts.
  uint16_t r = MessageBox("Are you sure you want to delete this item?", nullptr, options);
  if (title) *title = Row(8);
  app.Run();
  app.Done();
  return r;
}
}  // namespace

TEST(MessageBox, ReturnsTheButtonPressed) {
  struct Case {
    const char* keys;
    uint16_t options;
    uint16_t result;
  };
  const uint16_t ync = mfWarning | mfYesButton | mfNoButton | mfCancelButton;
  const Case cases[] = {
      {"key Enter\n", ync, cmYes},  // the first button is the default
      {"key N\n", ync, cmNo},
      {"key Alt+Y\n", ync, cmYes},
      {"key Tab\nkey Tab\nkey Enter\n", ync, cmCancel},
      {"key Esc\n", ync, cmCancel},
      {"key Enter\n", mfError | mfOKButton, cmOK},
      {"key Esc\n", mfError | mfOKButton, cmCancel},
      {"key K\n", mfInformation | mfOKButton | mfCancelButton, cmOK},
  };
  for (const Case& c : cases) EXPECT_EQ(Box(c.keys, c.options), c.result) << c.keys;
}

TEST(MessageBox, TitlesAndButtons) {
  // The screen as the box waits for its key, seen from the idle hook.
  class SnoopApp : public TApplication {
   public:
    std::vector<std::string> seen;
    void Idle() override {
      TApplication::Idle();
      // Rows are taken once, on the first idle call with a dialog current; later calls must not
      // append to them.
      if (seen.empty() && Desktop && Desktop->Current && dynamic_cast<TDialog*>(Desktop->Current))
        for (int y = 8; y <= 16; ++y) seen.push_back(Row(y));
    }
  };
  // Indexed directly by the mf type value, so the order here must match the constants.
  const char* titles[] = {"Warning", "Error", "Information", "Confirm"};
  for (uint16_t type : {mfWarning, mfError, mfInformation, mfConfirmation}) {
    BootWith("wait 50\nkey Esc\nkey Alt+X\n");
    SnoopApp app;
    app.Init();
    // The literal is split because a hex escape takes in as many hex digits as follow:
    // "\x03Centred" would swallow the "Ce".
    MessageBox(
        "\x03"
        "Centred %d",
        {7}, type | mfYesButton | mfNoButton | mfOKButton | mfCancelButton);
    app.Run();
    app.Done();
    ASSERT_EQ(app.seen.size(), 9u);
    EXPECT_NE(app.seen[0].find(std::string(" ") + titles[type] + " "), std::string::npos)
        << titles[type];
    size_t text = app.seen[2].find("Centred 7");
    ASSERT_NE(text, std::string::npos);
    // The text is 9 characters long, so its middle lies 4.5 past its start; 40 is the middle of an
    // 80-column screen.
    EXPECT_NEAR(double(text) + 4.5, 40.0, 1.5);  // centred on the screen with the box
    const std::string& buttons = app.seen[6];
    size_t yes = buttons.find("Yes"), no = buttons.find("No "), ok = buttons.find("OK"),
           cancel = buttons.find("Cancel");
    EXPECT_TRUE(yes < no && no < ok && ok < cancel && cancel != std::string::npos) << buttons;
  }
}

TEST(MessageBox, WorksInsideInitAndNestedInValid) {
  // Init shows a box before Run; quitting asks a window that asks the user.
  class AskingWindow : public TWindow {
   public:
    using TWindow::TWindow;
    std::vector<uint16_t> answers;
    // Only cmNo lets the quit go on; other answers make Valid return false and Run continues.
    bool Valid(uint16_t command) override {
      if (command == cmQuit) {
        uint16_t a = MessageBox("Database has been modified. Save? ", nullptr,
                                mfWarning | mfYesButton | mfNoButton | mfCancelButton);
        answers.push_back(a);
        return a == cmNo;
      }
      return true;
    }
  };
  class InitApp : public TApplication {
   public:
    uint16_t init_answer = 0;
    void Init() override {
      TApplication::Init();
      init_answer = MessageBox("Brak w systemie sterownika MYSZY", nullptr, mfError | mfOKButton);
    }
  };
  // Enter closes the box shown in Init. The first Alt+X asks the window, and Esc answers cmCancel,
  // so the program stays. The second Alt+X asks again, and N answers cmNo, which lets Run end.
  BootWith("key Enter\nkey Alt+X\nkey Esc\nkey Alt+X\nkey N\n");
  InitApp app;
  app.Init();
  EXPECT_EQ(app.init_answer, cmOK);
  auto* w = new AskingWindow(TRect(0, 0, 30, 10), "A", 1);
  Desktop->Insert(w);
  app.Run();
  EXPECT_EQ(w->answers, (std::vector<uint16_t>{cmCancel, cmNo}));
  app.Done();
}
