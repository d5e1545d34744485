#pragma once
// A UI root built in code (camera, root canvas), window templates written into a resource
// folder of the test's own, and window classes that note every hook they hear.

#include "testing/harness.h"
#include "ui/base_window.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Notes each hook as "Window.Hook".
class NotingWindow : public Game::UI::BaseWindow {
 public:
  static std::vector<std::string>& journal();
  Game::UI::UIWindowProperty wanted;
  int backPresses = 0;
  std::vector<std::string> clicked;

 protected:
  void note(const char* hook) { journal().push_back(typeInfo().name() + "." + hook); }
  void OnInitProperty(Game::UI::UIWindowProperty& p) override {
    note("OnInitProperty");
    p = property();
  }
  virtual Game::UI::UIWindowProperty property() const { return {}; }
  void OnInit() override { note("OnInit"); }
  void OnInitEnd() override { note("OnInitEnd"); }
  void OnRefreshLanguage() override { note("OnRefreshLanguage"); }
  void OnAddBgMask(engine::GameObject*) override { note("OnAddBgMask"); }
  void OnBeforeShow(const Game::UI::WindowData&) override { note("OnBeforeShow"); }
  void OnShow(const Game::UI::WindowData&) override { note("OnShow"); }
  void OnAfterShow(const Game::UI::WindowData&) override { note("OnAfterShow"); }
  void OnBeforeHide(const Game::UI::WindowData&) override { note("OnBeforeHide"); }
  void OnHide(const Game::UI::WindowData&) override { note("OnHide"); }
  void OnAfterHide(const Game::UI::WindowData&) override { note("OnAfterHide"); }
  void OnClickCollider(engine::GameObject* go) override { clicked.push_back(go->name()); }
  void OnClickBgMask() override { note("OnClickBgMask"); }
  void OnAndroidBackDown() override { ++backPresses; }
  void OnDestroyWindow() override { note("OnDestroyWindow"); }
};

// Normal windows from a template with two canvases ("UIPrefabs/TwoCanvases").
class NormalA : public NotingWindow {
  ENGINE_COMPONENT(NormalA)
};
class NormalB : public NotingWindow {
  ENGINE_COMPONENT(NormalB)
};
class NormalC : public NotingWindow {
  ENGINE_COMPONENT(NormalC)
};
// A Popup window with a black mask.
class PopupWindow : public NotingWindow {
  ENGINE_COMPONENT(PopupWindow)
 protected:
  Game::UI::UIWindowProperty property() const override {
    return {Game::UI::UIWindowType::Popup, Game::UI::UIWindowBgMaskMode::Black, 0.6f, false};
  }
};
class FixedWindow : public NotingWindow {
  ENGINE_COMPONENT(FixedWindow)
 protected:
  Game::UI::UIWindowProperty property() const override {
    return {Game::UI::UIWindowType::Fixed, Game::UI::UIWindowBgMaskMode::None, 0.6f, true};
  }
};
// Animates in and out only when the test says so.
class AnimatedWindow : public NotingWindow, public Game::UI::IWindowAnimation {
  ENGINE_COMPONENT(AnimatedWindow)
 public:
  std::function<void()> finishEntry, finishExit;
  void EnterAnimation(const Game::UI::WindowData&, std::function<void()> done) override {
    finishEntry = std::move(done);
  }
  void ExitAnimation(const Game::UI::WindowData&, std::function<void()> done) override {
    finishExit = std::move(done);
  }
};
// Names a template that is in no resource folder.
class MissingTemplateWindow : public NotingWindow {
  ENGINE_COMPONENT(MissingTemplateWindow)
};
// Names no template at all.
class UnnamedWindow : public NotingWindow {
  ENGINE_COMPONENT(UnnamedWindow)
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // The UI root the manager finds by name: a UI camera and the root canvas drawn through it.
  engine::GameObject& buildUiRoot();
  Game::UI::UIManager& manager();
  engine::testing::Harness& h() { return *h_; }
  std::vector<std::string> journalSince(std::size_t from) const;
  // The sorting orders of the window's canvases in hierarchy order.
  static std::vector<int> orders(Game::UI::BaseWindow& w);

  std::filesystem::path resources_;
  std::unique_ptr<engine::testing::Harness> h_;
};
