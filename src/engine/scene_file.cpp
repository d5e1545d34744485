#include "engine/scene_file.h"

#include "engine/engine.h"
#include "engine/field_codec.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace engine {

namespace {

using nlohmann::json;

// Line and column (both from 1) of a byte offset in the text.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t offset) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes (10xxxxxx) are passed over, so a character of several bytes
      // counts as one column.
      ++column;
    }
  }
  return {line, column};
}

// Objects inside one another, at most. Building, cloning and destroying walk a hierarchy
// recursively, so a deeper file (10000 levels overflow the stack) is refused before it is read.
constexpr int kMaxObjectDepth = 256;
// The JSON brackets that many objects take: each object sits in its parent's "children"
// array, with a few more levels below the deepest for its components and their values.
constexpr int kMaxBracketDepth = 2 * kMaxObjectDepth + 8;

// The offset of the first bracket nested deeper than `limit` (brackets inside strings do not
// count), or nothing.
std::optional<std::size_t> firstTooDeep(std::string_view text, int limit) {
  // The text is not parsed yet, so it may be malformed. A stray closing bracket merely lowers the
  // count here, and json::parse() reports it afterwards. With the limit 2 * 256 + 8 = 520, the
  // bracket that opens level 521 is the one returned.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) return i;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return std::nullopt;
}

std::optional<json> parseJson(std::string_view text, std::string_view fileName) {
  if (auto at = firstTooDeep(text, kMaxBracketDepth)) {
    auto [line, column] = lineAndColumn(text, *at);
    log::errorf("{}: line {}, column {}: nested too deep (at most {} objects inside one another)",
                fileName, line, column, kMaxObjectDepth);
    return std::nullopt;
  }
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // The parser counts bytes from 1, with 0 for no position, so byte 5 is offset 4.
    auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    // Cuts off the library's bracketed exception name, which stands before the readable part.
    if (auto p = what.find("parse error"); p != std::string::npos) what = what.substr(p);
    log::errorf("{}: line {}, column {}: not valid JSON ({})", fileName, line, column, what);
    return std::nullopt;
  } catch (const json::out_of_range& e) {
    // A number beyond a double ("6666e666"). The error carries no offset, only the number as
    // written, which is found in the text for its place.
    std::string what = e.what();
    if (auto p = what.find("number overflow"); p != std::string::npos) what = what.substr(p);
    std::size_t at = 0;
    // The message quotes the number, as in '6666e666'. Without a pair of quotes open is not below
    // close, and the error is placed at the start of the text.
    if (auto open = what.find('\''), close = what.rfind('\''); open < close) {
      // The first place where these characters occur is taken. When they are not found, find()
      // gives npos, which min() turns into the end of the text.
      at = std::min(text.find(std::string_view(what).substr(open + 1, close - open - 1)),
                    text.size());
    }
    auto [line, column] = lineAndColumn(text, at);
    log::errorf("{}: line {}, column {}: not valid JSON ({})", fileName, line, column, what);
    return std::nullopt;
  }
}

// Builds the objects of one file, resolving references once all of them exist.
class FileReader : public LoadContext {
 public:
  FileReader(Scene* scene, AssetLookup lookup, std::string_view fileName)
      : scene_(scene), lookup_(std::move(lookup)), fileName_(fileName) {}

  // An object still to build: its JSON, its path of names, and the object it goes under
  // (nullptr: a top-level object, which the caller owns).
  struct PendingObject {
    // Points into the parsed document, which therefore has to stay alive and unchanged until the
    // object is built.
    const json* j;
    std::string place;
    GameObject* parent;
  };

  // Builds a top-level object (parent nullptr; the result owns it) or a child appended under
  // `parent`, with everything below it.
  std::unique_ptr<GameObject> buildObject(const json& j, const std::string& place,
                                          GameObject* parent = nullptr) {
    // A stack in place of recursion. Its entries point at parents that are already built and owned
    // by the tree, so they stay valid while the vector grows.
    std::vector<PendingObject> pending{{&j, place, parent}};
    std::unique_ptr<GameObject> top;
    while (!pending.empty()) {
      PendingObject next = std::move(pending.back());
      pending.pop_back();
      auto owned = buildOne(next, pending);
      // Only the object without a parent comes back owned. For the others buildOne() has already
      // given ownership to the parent, and the result is empty.
      if (!next.parent) top = std::move(owned);
    }
    return top;
  }

  // Builds one object, appended under its parent before its components are read so they see
  // their place in the hierarchy, and queues its children on `pending` (the first on top).
  std::unique_ptr<GameObject> buildOne(const PendingObject& next,
                                       std::vector<PendingObject>& pending) {
    const json& j = *next.j;
    std::string name = "GameObject";
    if (j.is_object() && j.contains("name") && j["name"].is_string()) {
      name = j["name"].get<std::string>();
    }
    // Names are joined from the root down, as in "Canvas/Panel/Button". The path serves messages
    // only, so equal names among siblings do no harm.
    std::string here = next.place.empty() ? name : next.place + "/" + name;
    at(here);
    auto owned = GameObject::createDetached(scene_, name);
    // Taken before the move below, which leaves `owned` empty for a child.
    GameObject* go = owned.get();
    if (next.parent) next.parent->appendDetachedChild(std::move(owned));
    if (!j.is_object()) {
      warn("an object must be a JSON object");
      // The object stays in the tree: an entry such as 5 in "children" becomes an object named
      // "GameObject" with nothing set on it.
      return owned;
    }
    readId(j, go);
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean()) {
        go->setActive(it->get<bool>());
      } else {
        warn("\"active\" must be true or false");
      }
    }
    // A tag or layer of the wrong JSON type is passed over without a warning, and the object keeps
    // what it was created with.
    if (auto it = j.find("tag"); it != j.end() && it->is_string())
      go->setTag(it->get<std::string>());
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) {
      go->setLayer(it->get<int>());
    }
    Vec3 v;
    if (readVec3(j, "position", v)) go->transform().setLocalPosition(v);
    if (readVec3(j, "rotation", v)) go->transform().setLocalEulerAngles(v);
    if (readVec3(j, "scale", v)) go->transform().setLocalScale(v);

    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) {
        warn("\"components\" must be an array");
      } else {
        for (const auto& cj : *it) readComponent(*go, cj, here);
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) {
        // Reading the components has moved the current place to the last of them, so it is set
        // back to the object for this warning.
        at(here);
        warn("\"children\" must be an array");
      } else {
        // Pushed in reverse, because the last one pushed is built first. For A with children B and
        // C, and D under B, the order is A, B, D, C, as in the file.
        for (auto child = it->rbegin(); child != it->rend(); ++child) {
          pending.push_back({&*child, here, go});
        }
      }
    }
    return owned;
  }

  // Runs once all ids are known, so a reference may point forward in the file or to another tree.
  // A failed one is warned about and the rest still go through.
  void resolveReferences() {
    for (auto& p : pending_) {
      atGiven(p.where);
      Object* target = nullptr;
      // The JSON value tells null from a reference to id 0, since both are stored with id 0. For
      // null the assignment is made with nullptr.
      if (!p.value.is_null()) {
        auto it = ids_.find(p.id);
        if (it == ids_.end()) {
          warn("unknown reference id " + std::to_string(p.id));
          continue;
        }
        target = it->second;
      }
      // The callback does the type check: it gets a plain Object and returns false when that does
      // not fit the field.
      if (!p.assign(target)) {
        warn("reference " + std::to_string(p.id) + " is not a " + p.expected);
      }
    }
    pending_.clear();
  }

  void warn(std::string_view message) override {
    log::warningf("{}: {}: {}", fileName_, where(), message);
  }

  // Checks the form of the reference at once but leaves the id for resolveReferences(). A
  // malformed one is dropped here, so its `assign` is not called.
  void deferReference(const json& value, std::string_view expected,
                      std::function<bool(Object*)> assign) override {
    long long id = 0;
    if (!value.is_null()) {
      auto it = value.is_object() ? value.find("ref") : value.end();
      if (it == value.end() || !it->is_number_integer()) {
        warn("expected a reference {\"ref\": id} or null");
        return;
      }
      id = it->get<long long>();
    }
    // The place is saved as text, because the path string it points to is gone by the time
    // references are resolved.
    pending_.push_back({value, id, std::string(expected), std::move(assign), where()});
  }

  // This and the three loaders below cast what the lookup returns, so an asset of another type
  // comes back as nullptr, just like a missing one.
  std::shared_ptr<const Sprite> loadSprite(std::string_view path) override {
    return std::dynamic_pointer_cast<const Sprite>(lookup_(AssetKind::Sprite, path));
  }
  std::shared_ptr<const AudioClip> loadAudioClip(std::string_view path) override {
    return std::dynamic_pointer_cast<const AudioClip>(lookup_(AssetKind::AudioClip, path));
  }
  std::shared_ptr<const TextAsset> loadTextAsset(std::string_view path) override {
    return std::dynamic_pointer_cast<const TextAsset>(lookup_(AssetKind::TextAsset, path));
  }
  std::shared_ptr<const Template> loadTemplate(std::string_view path) override {
    return std::dynamic_pointer_cast<const Template>(lookup_(AssetKind::Template, path));
  }

 private:
  // A reference waiting for resolveReferences(). It owns its strings, since the views it was made
  // from may not last that long.
  struct Pending {
    json value;
    long long id;
    std::string expected;
    std::function<bool(Object*)> assign;
    std::string where;
  };

  // Objects and components share one table of ids. When an id is used twice the first holder keeps
  // it, and references go there.
  void readId(const json& j, Object* object) {
    auto it = j.find("id");
    if (it == j.end()) return;
    if (!it->is_number_integer()) return warn("\"id\" must be an integer");
    auto [_, inserted] = ids_.emplace(it->get<long long>(), object);
    if (!inserted) warn("id " + std::to_string(it->get<long long>()) + " is used twice");
  }

  // Returns whether the key is present, not whether its value was good. `out` is left alone when
  // the key is missing.
  bool readVec3(const json& j, const char* key, Vec3& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // The key is added to the current place just for the codec's warnings, then the place is put
    // back.
    const Place saved = place_;
    place_.key = key;
    Vec3 v = out;
    // A scale starts from ones, which is what remains wherever the codec writes nothing.
    if (std::string(key) == "scale") v = {1, 1, 1};
    FieldCodec<Vec3>::read(v, *it, *this);
    place_ = saved;
    out = v;
    return true;
  }

  // Adds the component first and then fills it in, because its fields are read straight into it.
  // Without a known type there is nothing to add, and the entry is skipped with a warning.
  void readComponent(GameObject& go, const json& cj, const std::string& here) {
    at(here);
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      warn("a component needs a \"type\"");
      return;
    }
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = types().find(typeName);
    if (!type) {
      warn("unknown component type \"" + typeName + "\"");
      return;
    }
    Component& c = go.addComponent(*type);
    at(here, typeName);
    readId(cj, &c);
    if (auto it = cj.find("enabled"); it != cj.end() && it->is_boolean()) {
      c.setEnabled(it->get<bool>());
    }
    auto fields = cj.find("fields");
    if (fields == cj.end()) return;
    if (!fields->is_object()) return warn("\"fields\" must be an object");
    // This pass only reports names the type does not have. Values are applied by the loop below,
    // which goes by the type's fields and so would not notice them.
    for (auto& [key, value] : fields->items()) {
      if (!type->field(key)) {
        at(here, typeName, key);
        warn("unknown field \"" + key + "\" of " + typeName);
      }
    }
    // Fields are applied in the order the class declares them, so a value computed from
    // others (a rectangle's anchored position from its anchors) sees them set.
    for (const FieldInfo* field : type->allFields()) {
      auto value = fields->find(field->name);
      // A field the file leaves out keeps the value the component was created with.
      if (value == fields->end()) continue;
      at(here, typeName, field->name);
      field->read(c, *value, *this);
    }
  }

  Scene* scene_;
  AssetLookup lookup_;
  std::string fileName_;
  // Where the reader is, for its messages; made into text only when there is one to give.
  // The names it points to outlive every message given while they are current.
  struct Place {
    const std::string* object = nullptr;  // the object's path of names
    std::string_view component, field, key;
    std::string given;  // a place saved whole (a reference's, resolved later)
  };
  // Keeps a pointer and views, not copies, so the arguments must be strings that live on while
  // messages may be given, not temporaries.
  void at(const std::string& object, std::string_view component = {}, std::string_view field = {}) {
    place_ = {&object, component, field, {}, {}};
  }
  // The null object pointer is what makes where() return the saved text.
  void atGiven(std::string given) { place_ = {nullptr, {}, {}, {}, std::move(given)}; }
  std::string where() const {
    if (!place_.object) return place_.given;
    // Gives, for example, object "Canvas", Timer.speed for a field, or object "Canvas", "position"
    // for a vector of the object itself.
    std::string out = "object \"" + *place_.object + "\"";
    if (!place_.component.empty()) out.append(", ").append(place_.component);
    if (!place_.field.empty()) out.append(".").append(place_.field);
    if (!place_.key.empty()) out.append(", \"").append(place_.key).append("\"");
    return out;
  }
  Place place_;
  // Filled by every buildOne() of the file. The pointers do not own, so the built trees have to
  // live until the references are resolved.
  std::map<long long, Object*> ids_;
  std::vector<Pending> pending_;
};

}  // namespace

std::optional<std::vector<std::unique_ptr<GameObject>>> readSceneText(Scene& scene,
                                                                      std::string_view text,
                                                                      std::string_view fileName) {
  auto j = parseJson(text, fileName);
  if (!j) return std::nullopt;
  if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
    log::errorf("{}: line 1, column 1: a scene file needs an \"objects\" array", fileName);
    return std::nullopt;
  }
  FileReader reader(
      &scene,
      [&resources = scene.engine().resources()](AssetKind kind, std::string_view path) {
        return resources.load(kind, path);
      },
      fileName);
  std::vector<std::unique_ptr<GameObject>> roots;
  // One reader serves all the roots, so ids are shared across them and an object in the first tree
  // can refer to one in the last.
  for (const auto& oj : (*j)["objects"]) roots.push_back(reader.buildObject(oj, ""));
  reader.resolveReferences();
  return roots;
}

std::optional<std::vector<std::unique_ptr<GameObject>>> readScene(Scene& scene,
                                                                  std::string_view resourcePath) {
  auto asset = scene.engine().resources().load<TextAsset>(resourcePath);
  if (!asset) {
    log::errorf("scene \"{}\" could not be loaded", log::clipped(resourcePath));
    return std::nullopt;
  }
  // The name with ".json" is for messages. `asset` stays in scope here and so keeps the text alive
  // during the read.
  return readSceneText(scene, asset->text(), std::string(resourcePath) + ".json");
}

bool loadSceneText(Scene& scene, std::string_view text, std::string_view fileName) {
  auto roots = readSceneText(scene, text, fileName);
  // Nothing is adopted unless the whole text was read. An empty "objects" array counts as read: no
  // objects are added and the result is true.
  if (roots) scene.adopt(std::move(*roots));
  return roots.has_value();
}

bool loadScene(Scene& scene, std::string_view resourcePath) {
  auto roots = readScene(scene, resourcePath);
  if (roots) scene.adopt(std::move(*roots));
  return roots.has_value();
}

namespace {

// The strings an object's components' fields hold, and its children's: the paths of the assets
// they may refer to.
void collectFieldStrings(const json& object, std::vector<std::string>& out) {
  auto strings = [&out](const json& v, const auto& self) -> void {
    if (v.is_string()) {
      out.push_back(v.get<std::string>());
    } else if (v.is_array() || v.is_object()) {
      for (const auto& item : v) self(item, self);
    }
  };
  if (!object.is_object()) return;
  if (auto components = object.find("components"); components != object.end()) {
    if (components->is_array()) {
      for (const auto& c : *components) {
        if (c.is_object() && c.contains("fields")) strings(c["fields"], strings);
      }
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array()) {
    for (const auto& child : *children) collectFieldStrings(child, out);
  }
}

}  // namespace

struct TemplateReading::State {
  std::string fileName, name, path;
  std::optional<json> parsed;
  std::vector<std::string> fieldStrings;
  std::unique_ptr<FileReader> reader;
  std::vector<FileReader::PendingObject> pending;
  std::unique_ptr<GameObject> root;
  // Tells a reading that has not begun from a finished one, as `pending` is empty in both.
  bool started = false;
};

TemplateReading::TemplateReading(std::string_view text, std::string fileName, std::string name,
                                 std::string path)
    : state_(std::make_unique<State>()) {
  state_->fileName = std::move(fileName);
  state_->name = std::move(name);
  state_->path = std::move(path);
  state_->parsed = parseJson(text, state_->fileName);
  if (!state_->parsed) return;
  const json& j = *state_->parsed;
  if (!j.is_object() || !j.contains("object") || !j["object"].is_object()) {
    log::errorf("{}: line 1, column 1: a template file needs one \"object\"", state_->fileName);
    state_->parsed.reset();
    return;
  }
  collectFieldStrings(j["object"], state_->fieldStrings);
  std::sort(state_->fieldStrings.begin(), state_->fieldStrings.end());
  state_->fieldStrings.erase(std::unique(state_->fieldStrings.begin(), state_->fieldStrings.end()),
                             state_->fieldStrings.end());
}

const std::vector<std::string>& TemplateReading::fieldStrings() const {
  return state_->fieldStrings;
}

// Defined here because unique_ptr needs the complete State to delete it.
TemplateReading::~TemplateReading() = default;

bool TemplateReading::failed() const {
  return !state_->parsed;
}

bool TemplateReading::build(std::size_t objects, const AssetLookup& lookup) {
  State& s = *state_;
  // A failed file counts as done, so a caller that repeats build() until it returns true comes to
  // an end.
  if (!s.parsed) return true;
  if (!s.started) {
    s.started = true;
    // The reader is made on the first call with that call's lookup, and later calls go on with it.
    // A template belongs to no scene, hence nullptr.
    s.reader = std::make_unique<FileReader>(nullptr, lookup, s.fileName);
    s.pending.push_back({&(*s.parsed)["object"], "", nullptr});
  }
  // build(0) still builds one object, so every call makes progress; build(3) stops after three or
  // when none are left.
  for (std::size_t built = 0; !s.pending.empty() && (built == 0 || built < objects); ++built) {
    FileReader::PendingObject next = std::move(s.pending.back());
    s.pending.pop_back();
    auto owned = s.reader->buildOne(next, s.pending);
    // The root comes first. Objects built in later slices attach themselves to parents already
    // inside it.
    if (!next.parent) s.root = std::move(owned);
  }
  return s.pending.empty();
}

std::unique_ptr<Template> TemplateReading::take() {
  State& s = *state_;
  if (!s.parsed || !s.started || !s.pending.empty() || !s.root) return nullptr;
  s.reader->resolveReferences();
  // A large parsed tree takes a while to free: a worker frees it (inline, a slice between frames).
  workers().run([tree = std::make_shared<json>(std::move(*s.parsed))] {});
  s.parsed.reset();
  return std::make_unique<Template>(std::move(s.name), std::move(s.path), std::move(s.root));
}

std::unique_ptr<Template> parseTemplate(std::string_view text, std::string_view fileName,
                                        std::string name, std::string path,
                                        const AssetLookup& lookup) {
  TemplateReading reading(text, std::string(fileName), std::move(name), std::move(path));
  if (reading.failed()) return nullptr;
  // The largest size_t, so one call builds everything.
  reading.build(static_cast<std::size_t>(-1), lookup);
  return reading.take();
}

}  // namespace engine
