// Mouse, touch, keys, closing the window and the window in the background, as SDL events
// through the backend's pump; and how small the player may make the window.

#include "engine/input.h"
#include "offscreen.h"

#include <gtest/gtest.h>

namespace sdltest {
namespace {

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::Vec2;

// Each test feeds hand-made SDL events to the backend inherited from Screen, then reads the result
// from input_ or the backend itself. One pump() is one frame: presses and releases count only in
// the frame that brought them, while a held button, resting fingers and the state of the window
// carry over to the next call.
class SdlInput : public Screen {
 protected:
  // Runs one frame's pump over the events given.
  bool pump(std::initializer_list<SDL_Event> events) {
    // Has to come before the events, so that presses of the frame before are not taken for presses
    // of this one.
    input_.beginFrame();
    // The copy is needed because SDL_PushEvent() takes a non-const pointer and the list's elements
    // are const. SDL copies the event into its queue, so the local may go out of scope.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    return backend().pumpEvents(input_);
  }

  // Positions are window points from the top left corner with y down, while design points have y
  // up.
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // Positions are fractions of the window, from 0 to 1 with y down, not points. The default touch
  // device is an ordinary one; SDL_MOUSE_TOUCHID marks fingers that SDL makes from the mouse.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Makes presses only. No release is ever sent, so keyDown() must turn false through the change
  // of frame alone.
  static SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  static SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }

  Input input_;
};

TEST_F(SdlInput, MouseMapsThroughTheLetterboxToDesignPoints) {
  // The window centre is the design centre; 30 points in is the design screen's left edge.
  ASSERT_TRUE(pump({mouseButton(SDL_MOUSEBUTTONDOWN, 165, 240)}));
  EXPECT_TRUE(input_.pointerPressedThisFrame());
  // One window point is 4 design points and y is turned over: (165 - 30) * 4 = 540 and (480 - 240)
  // * 4 = 960.
  EXPECT_EQ(input_.pointerPosition(), (Vec2{540, 960}));

  pump({mouseMotion(30, 0)});
  EXPECT_TRUE(input_.pointerHeld());
  EXPECT_EQ(input_.pointerPosition(), (Vec2{0, 1920}));

  // Over the bar: the nearest point of the design screen.
  pump({mouseButton(SDL_MOUSEBUTTONUP, 5, 480)});
  EXPECT_TRUE(input_.pointerReleasedThisFrame());
  EXPECT_FALSE(input_.pointerHeld());
  // x comes to (5 - 30) * 4 = -100 and is held at 0; window y 480 is the bottom, design y 0.
  EXPECT_EQ(input_.pointerPosition(), (Vec2{0, 0}));

  pump({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT)});
  EXPECT_FALSE(input_.pointerPressedThisFrame());
}

TEST_F(SdlInput, FingersBecomeTouchesWithSmallReusedIds) {
  // Ids follow the order of arrival, not SDL's numbers: 9001 becomes 0 and 42 becomes 1.
  pump({finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f)});
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.touch(0).fingerId, 0);
  EXPECT_EQ(input_.touch(0).position, (Vec2{540, 960}));
  EXPECT_EQ(input_.touch(0).phase, Touch::Phase::Began);
  EXPECT_EQ(input_.touch(1).fingerId, 1);
  EXPECT_EQ(input_.touch(1).position, (Vec2{540, 1440}));

  pump({finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 42, 0.5f, 0.75f)});
  // A lifted finger stays in the list for the frame it ended in, so the other one is still at
  // index 1.
  EXPECT_EQ(input_.touch(0).phase, Touch::Phase::Ended);
  EXPECT_EQ(input_.touch(1).phase, Touch::Phase::Moved);
  EXPECT_EQ(input_.touch(1).position, (Vec2{540, 480}));

  // The freed id 0 goes to the next new finger.
  pump({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
  // The ended touch has left the list. Finger 42 sent nothing this frame but still rests on the
  // screen, so it comes first and the new finger second: index and id differ.
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.touch(1).fingerId, 0);

  // Touches SDL makes up from the mouse are not touches.
  pump({finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)});
  EXPECT_EQ(input_.touchCount(), 2);
}

TEST_F(SdlInput, EscapeAndAndroidBackAreTheBackKey) {
  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    pump({key(back)});
    EXPECT_TRUE(input_.keyDown(Key::Back)) << back;
  }
  pump({key(SDLK_ESCAPE, true)});
  EXPECT_FALSE(input_.keyDown(Key::Back)) << "a held key's repeats are not new presses";
  pump({key(SDLK_RETURN), key(SDLK_SPACE)});
  EXPECT_TRUE(input_.keyDown(Key::Enter));
  EXPECT_TRUE(input_.keyDown(Key::Space));
}

TEST_F(SdlInput, ClosingTheWindowEndsThePumpForGood) {
  EXPECT_TRUE(pump({}));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_FALSE(pump({close}));
  // No second close event is sent: the backend has to remember the first.
  EXPECT_FALSE(pump({}));
}

TEST_F(SdlInput, AMinimisedOrUnfocusedWindowIsInTheBackgroundUntilBothAreOver) {
  pump({});
  EXPECT_FALSE(backend().inBackground()) << "a window that never heard of the focus is in front";
  pump({window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(backend().inBackground());
  // Lost focus and minimising are separate states. Both are set now, so getting the focus back
  // clears only one of them.
  pump({window(SDL_WINDOWEVENT_MINIMIZED)});
  pump({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_TRUE(backend().inBackground()) << "focused, but still minimised";
  pump({window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_FALSE(backend().inBackground());
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  pump({background});
  EXPECT_TRUE(backend().inBackground()) << "a phone's app behind another one";
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  pump({foreground});
  EXPECT_FALSE(backend().inBackground());
}

// The backend's only window.
SDL_Window* theWindow() {
  // SDL numbers its windows from 1. Looking further than the first id finds the window even when
  // others were made before it; with no window at all the result is null, which callers must
  // check.
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  }
  return nullptr;
}

TEST_F(SdlInput, TheWindowCannotBeMadeSmallerThanTheScreensStayReadableIn) {
  SDL_Window* window = theWindow();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(window, &w, &h);
  // A quarter of the 1080 x 1920 design screen.
  EXPECT_EQ(w, 270);
  EXPECT_EQ(h, 480);
}

TEST(SdlWindow, AWindowStartedSmallerKeepsItsOwnSizeAsTheMinimum) {
  // SDL chooses its drivers when it is initialised, so this must come before the backend is made.
  useOffscreenDrivers();
  engine::log::setStderrEnabled(false);
  engine::SdlBackend backend(engine::SdlBackend::Options{100, 100});
  SDL_Window* window = theWindow();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(window, &w, &h);
  // 100 is below both usual limits, 270 and 480, so the minimum comes down to the starting size in
  // both directions.
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 100);
}

}  // namespace
}  // namespace sdltest
