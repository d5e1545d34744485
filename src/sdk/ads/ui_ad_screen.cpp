/*
 * Draws adverts as objects in the engine's scene. UiAdScreen makes a UiOverlay or UiBanner per
 * request, and each builds its objects under a canvas of its own, held by a UiView that removes
 * them when the view is destroyed. Button presses go straight to the callbacks given at opening;
 * closing and rewards are decided by the caller. Because the scene may go before a view does, the
 * views keep engine::Ref handles to their objects rather than plain pointers.
 */
#include "sdk/ads/ui_ad_screen.h"

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

#include <string>

namespace sdk::ads {

namespace {

using engine::Vec2;

// Above every canvas of the game; the banner stays under a shown advert.
constexpr int kOverlaySortingOrder = 32000;
constexpr int kBannerSortingOrder = 31999;
constexpr float kBannerHeight = 150;
// Wide enough for the word "close" in every language of the game.
constexpr engine::Vec2 kCloseButtonSize{300, 120};
constexpr float kCloseButtonInset = 40;

engine::GameObject& screenCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
  auto& go = scene.createObject(std::move(name));
  go.addComponent<engine::RectTransform>();
  go.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return go;
}

// The defaults cover the whole parent: anchors at opposite corners and no extra size. Where the
// two anchors meet on an axis, size gives the length on that axis.
struct Placement {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f};
  Vec2 size{0, 0}, position{0, 0};
};

engine::GameObject& uiObject(engine::GameObject& parent, std::string name, const Placement& p) {
  auto& go = parent.scene()->createObject(std::move(name), &parent.transform());
  auto& rt = go.addComponent<engine::RectTransform>();
  rt.setAnchorMin(p.anchorMin);
  rt.setAnchorMax(p.anchorMax);
  rt.setPivot(p.pivot);
  rt.setSizeDelta(p.size);
  rt.setAnchoredPosition(p.position);
  return go;
}

engine::Image& image(engine::GameObject& go, engine::Color color) {
  auto& img = go.addComponent<engine::Image>();
  img.color = color;
  return img;
}

engine::Text& text(engine::GameObject& parent, std::string name, const Placement& p,
                   std::string value, int fontSize) {
  auto& t = uiObject(parent, std::move(name), p).addComponent<engine::Text>();
  t.setText(std::move(value));
  t.fontSize = fontSize;
  t.color = {1, 1, 1, 1};
  // Taps on a text belong to the advert behind it.
  t.raycastTarget = false;
  return t;
}

// Destroys the view's objects with it, unless the scene went first.
class UiView {
 public:
  explicit UiView(engine::GameObject& root) : root_(&root) {}
  ~UiView() {
    // Only the root is named here; the view's other objects hang below it and go with it.
    if (engine::GameObject* root = root_.get()) root->scene()->destroy(*root);
  }
  // A copy would try to destroy the same root a second time.
  UiView(const UiView&) = delete;
  UiView& operator=(const UiView&) = delete;

  engine::GameObject& root() const { return *root_; }

 private:
  engine::Ref<engine::GameObject> root_;
};

class UiOverlay : public OverlayView {
 public:
  // The body reads texts_, not texts, which has been moved from by then.
  UiOverlay(engine::Scene& scene, const AdInfo& ad, AdScreen::OverlayActions actions,
            OverlayTexts texts)
      : view_(screenCanvas(scene, "[AdOverlay]", kOverlaySortingOrder)), texts_(std::move(texts)) {
    auto& advert = uiObject(view_.root(), "Advert", {});
    image(advert, {0.1f, 0.12f, 0.2f, 1});
    advert.addComponent<engine::Button>().addListener(std::move(actions.tapped));
    const bool rewarded = ad.format == AdFormat::Rewarded;
    // The rows are placed from the middle of the screen, upwards positive: the title covers 100 to
    // 300, the source -10 to 90 and the countdown -220 to -100, so they do not overlap.
    text(advert, "Title", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 200}, {0, 200}},
         rewarded ? texts_.rewardedAdvert : texts_.advert, 90);
    text(advert, "Source", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {0, 40}},
         fmt::format("{} · {}", ad.networkName, ad.adUnitId), 40);
    if (rewarded) {
      // Starts blank and is filled by showCountdown(); for an interstitial countdown_ stays empty
      // and that call does nothing.
      countdown_ = &text(advert, "Countdown",
                         {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 120}, {0, -160}}, "", 56);
    }
    // Anchors and pivot sit in the top right corner, so the negative offset moves the button 40
    // inwards from both edges. It is a child of the root, not of the advert, and has its own
    // listener.
    auto& close = uiObject(
        view_.root(), "Close",
        {{1, 1}, {1, 1}, {1, 1}, kCloseButtonSize, {-kCloseButtonInset, -kCloseButtonInset}});
    image(close, {0, 0, 0, 0.6f});
    close.addComponent<engine::Button>().addListener(std::move(actions.closeTapped));
    text(close, "Label", {}, "× " + texts_.close, 48);
  }

  void showCountdown(int secondsLeft) override {
    if (!countdown_) return;
    // With 3 the text is rewardIn filled with 3; with 0 it is rewardEarned.
    countdown_->setText(secondsLeft > 0 ? rewardIn(secondsLeft) : texts_.rewardEarned);
  }

 private:
  std::string rewardIn(int secondsLeft) const {
    try {
      // The pattern is known only at run time, so fmt cannot check it while compiling and throws
      // here if it is malformed.
      return fmt::format(fmt::runtime(texts_.rewardIn), secondsLeft);
    } catch (const fmt::format_error&) {
      // A translation with a broken placeholder still shows the seconds.
      return fmt::format("{} ({} s)", texts_.rewardIn, secondsLeft);
    }
  }

  UiView view_;
  // This overlay's own copy, so texts set on the screen later leave an open advert unchanged.
  OverlayTexts texts_;
  engine::Ref<engine::Text> countdown_;
};

class UiBanner : public BannerView {
 public:
  UiBanner(engine::Scene& scene, BannerPosition)
      : view_(screenCanvas(scene, "[AdBanner]", kBannerSortingOrder)) {
    // Anchored along the bottom edge with the pivot at its own bottom centre, the strip spans the
    // full width and rises 150 from the edge.
    auto& strip =
        uiObject(view_.root(), "Banner", {{0, 0}, {1, 0}, {0.5f, 0}, {0, kBannerHeight}, {0, 0}});
    background_ = &image(strip, {0.25f, 0.25f, 0.25f, 1});
    text(strip, "Label", {}, "Advert", 48);
  }

  void setBackgroundColor(engine::Color color) override {
    if (engine::Image* background = background_.get()) background->color = color;
  }

 private:
  UiView view_;
  engine::Ref<engine::Image> background_;
};

class UiAdScreen : public AdScreen {
 public:
  explicit UiAdScreen(engine::Scene& scene) : scene_(scene) {}

  std::unique_ptr<OverlayView> openOverlay(const AdInfo& ad, OverlayActions actions) override {
    return std::make_unique<UiOverlay>(scene_, ad, std::move(actions), texts_);
  }
  void setOverlayTexts(OverlayTexts texts) override { texts_ = std::move(texts); }
  std::unique_ptr<BannerView> openBanner(BannerPosition position) override {
    return std::make_unique<UiBanner>(scene_, position);
  }

 private:
  // Held by reference, so the scene must still exist whenever a view is opened.
  engine::Scene& scene_;
  OverlayTexts texts_;
};

}  // namespace

std::unique_ptr<AdScreen> makeUiAdScreen(engine::Scene& scene) {
  return std::make_unique<UiAdScreen>(scene);
}

}  // namespace sdk::ads
