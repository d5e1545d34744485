/*
 * Keeps a list of bundles with the dependencies of each, and reads and writes it as JSON. parse
 * drives a ManifestReader, a state machine whose callbacks collect the bundles and stop the parser
 * by returning false at the first fault. The collected list then moves into a manifest object,
 * where byName_ maps each name to its place in bundles_ for lookups.
 */
#include "engine/bundles/asset_bundle_manifest.h"

#include "engine/log.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::string name, std::string path,
                                         std::vector<Bundle> bundles)
    : Asset(std::move(name), std::move(path)), bundles_(std::move(bundles)) {
  byName_.reserve(bundles_.size());
  // Reads the member bundles_, because the parameter has been moved from by now. The stored
  // positions hold as long as bundles_ keeps its order.
  for (std::size_t i = 0; i < bundles_.size(); ++i) byName_.emplace(bundles_[i].name, i);
}

std::vector<std::string> AssetBundleManifest::allAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(bundles_.size());
  for (const auto& b : bundles_) names.push_back(b.name);
  return names;
}

// An unknown bundle gives nothing, whereas a known one without dependencies gives an empty list.
// The list is returned as stored; the dependencies' own dependencies are not followed.
std::optional<std::vector<std::string>> AssetBundleManifest::allDependencies(
    std::string_view bundle) const {
  auto it = byName_.find(bundle);
  if (it == byName_.end()) return std::nullopt;
  return bundles_[it->second].dependencies;
}

bool AssetBundleManifest::isAcceptableBundleName(std::string_view name) {
  // The name has to work as a single file name: "ui.bundle" passes, while "ui/x", ".." and "C:ui"
  // do not. The explicit length 3 keeps the null character in the set, where a plain literal would
  // end before it.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         !(name.size() >= 2 && name[1] == ':');
}

namespace {

// Reads {"bundles": {NAME: [DEPENDENCY, ...], ...}} as the parser goes (other members of the
// outer object are skipped), so that the bundles keep the manifest's order without a search
// per name, and a limit or a bad name stops the reading where it is found.
class ManifestReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<AssetBundleManifest::Bundle> bundles;
  std::string error;

  // To be called after the parse: sound JSON such as {"x": 1} raises no error on the way, and the
  // lack of "bundles" is noticed only here.
  bool finished() {
    if (!sawBundles_ && error.empty()) error = kNeedsBundles;
    return error.empty();
  }

  bool null() override { return scalar(); }
  bool boolean(bool) override { return scalar(); }
  bool number_integer(number_integer_t) override { return scalar(); }
  bool number_unsigned(number_unsigned_t) override { return scalar(); }
  bool number_float(number_float_t, const string_t&) override { return scalar(); }
  bool binary(binary_t&) override { return scalar(); }
  bool string(string_t& text) override {
    if (state_ != State::InDependencies) return scalar();
    if (!AssetBundleManifest::isAcceptableBundleName(text)) {
      // bundles.back() is the bundle whose array is open, because key() appends it before its
      // dependencies arrive.
      return fail("\"" + log::clipped(bundles.back().name) + "\" depends on \"" +
                  log::clipped(text) + "\", which cannot be a bundle's file name");
    }
    // Counted across all bundles together, so many short lists meet the limit just as one long
    // list does. Exactly kMaxDependencyNames names still pass.
    if (++dependencyNames_ > AssetBundleManifest::kMaxDependencyNames) {
      return fail("its bundles list more than " +
                  std::to_string(AssetBundleManifest::kMaxDependencyNames) +
                  " dependencies in all");
    }
    bundles.back().dependencies.push_back(std::move(text));
    return true;
  }

  bool start_object(std::size_t) override {
    switch (state_) {
      case State::Start:
        state_ = State::Outer;
        return true;
      case State::BundlesValue:
        // A second object would otherwise add its bundles to those of the first.
        if (sawBundles_) return fail("the manifest has two \"bundles\" objects");
        sawBundles_ = true;
        state_ = State::InBundles;
        return true;
      default:
        return container();
    }
  }
  bool end_object() override {
    if (state_ == State::InBundles) state_ = State::Outer;
    // The count drops only while skipping, thanks to the order of the two conditions. For "x":
    // {"a": [1]} it goes 1, 2, 1, 0, and at 0 the reader is back in the outer object.
    if (state_ == State::Skipping && --skipped_ == 0) state_ = State::Outer;
    return true;
  }
  bool start_array(std::size_t) override {
    if (state_ != State::DependenciesValue) return container();
    state_ = State::InDependencies;
    return true;
  }
  bool end_array() override {
    if (state_ == State::InDependencies) state_ = State::InBundles;
    if (state_ == State::Skipping && --skipped_ == 0) state_ = State::Outer;
    return true;
  }
  // Keys inside a skipped value match neither state and are ignored, so a nested "bundles" there
  // has no effect.
  bool key(string_t& name) override {
    if (state_ == State::Outer) {
      state_ = name == "bundles" ? State::BundlesValue : State::SkipValue;
    } else if (state_ == State::InBundles) {
      if (!AssetBundleManifest::isAcceptableBundleName(name)) {
        return fail("\"" + log::clipped(name) + "\" cannot be a bundle's file name");
      }
      if (bundles.size() == AssetBundleManifest::kMaxBundles) {
        return fail("it lists more than " + std::to_string(AssetBundleManifest::kMaxBundles) +
                    " bundles");
      }
      // insert copies the name, which leaves it whole for the move into the bundle below.
      if (!names_.insert(name).second) {
        return fail("it lists \"" + log::clipped(name) + "\" twice");
      }
      bundles.push_back({std::move(name), {}});
      state_ = State::DependenciesValue;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return fail("the manifest is not valid JSON");
  }

 private:
  static constexpr const char* kNeedsBundles = "the manifest needs a \"bundles\" object";
  // The states ending in Value wait for the value that follows a key. {"bundles": {"a": ["b"]}}
  // runs through Start, Outer, BundlesValue, InBundles, DependenciesValue, InDependencies, then
  // back to InBundles and Outer.
  enum class State {
    Start,
    Outer,
    BundlesValue,
    SkipValue,
    Skipping,
    InBundles,
    DependenciesValue,
    InDependencies
  };

  // Keeps the first reason given. The returned false, passed on by the callback, is what stops the
  // parser.
  bool fail(std::string why) {
    if (error.empty()) error = std::move(why);
    return false;
  }
  bool notNames() {
    return fail("the dependencies of \"" + log::clipped(bundles.back().name) +
                "\" must be an array of names");
  }
  // A value that is neither an object nor an array.
  bool scalar() {
    switch (state_) {
      // A single value is skipped at once; only objects and arrays need the Skipping state.
      case State::SkipValue:
        state_ = State::Outer;
        return true;
      case State::Skipping:
        return true;
      case State::DependenciesValue:
      case State::InDependencies:
        return notNames();
      default:
        // Reached by a document that is a bare value, and by "bundles" given something like a
        // number.
        return fail(kNeedsBundles);
    }
  }
  // An object or an array anywhere but where the manifest has one.
  bool container() {
    switch (state_) {
      case State::SkipValue:
        state_ = State::Skipping;
        skipped_ = 1;
        return true;
      case State::Skipping:
        ++skipped_;
        return true;
      case State::DependenciesValue:
      case State::InDependencies:
        return notNames();
      default:
        return fail(kNeedsBundles);
    }
  }

  State state_ = State::Start;
  bool sawBundles_ = false;
  // How many objects and arrays are open within the value being skipped.
  std::size_t skipped_ = 0;
  std::size_t dependencyNames_ = 0;
  std::unordered_set<std::string> names_;
};

}  // namespace

std::shared_ptr<const AssetBundleManifest> AssetBundleManifest::parse(std::string_view text,
                                                                      std::string name,
                                                                      std::string path,
                                                                      std::string& error) {
  ManifestReader reader;
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader) || !reader.finished()) {
    // The reader's own reason is preferred, as it names the bundle or limit concerned; the general
    // text serves when the parser stopped without one.
    error = reader.error.empty() ? "the manifest is not valid JSON" : reader.error;
    return nullptr;
  }
  return std::make_shared<AssetBundleManifest>(std::move(name), std::move(path),
                                               std::move(reader.bundles));
}

std::string AssetBundleManifest::toJson(const std::vector<Bundle>& bundles) {
  nlohmann::ordered_json j;
  // Set up front so that an empty list still writes "bundles": {}, which parse requires.
  // ordered_json keeps the bundles in the order given.
  j["bundles"] = nlohmann::ordered_json::object();
  for (const auto& b : bundles) j["bundles"][b.name] = b.dependencies;
  return j.dump(2) + "\n";
}

}  // namespace engine
