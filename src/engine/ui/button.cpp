/*
 * Reads click bindings from scene files, copies them into clones and runs them by name on a click.
 * A binding is resolved only at click time: the target object, then a live component on it, then
 * the operation in that component's type description. Standard exceptions are logged per binding
 * and per listener, so the ones after a failure still run.
 */
#include "engine/ui/button.h"

#include "engine/log.h"
#include "engine/type_builder.h"

#include <nlohmann/json.hpp>

namespace engine {

// How a click binding reads from a scene file (and copies into a clone); only the button's own
// description uses it, so the JSON library stays out of the button's header.
// {"target": {"ref": id}, "component": "ButtonControl", "method": "Click_Level", "arg": 3}
template <>
struct FieldCodec<ButtonBinding> {
  static void read(ButtonBinding& out, const nlohmann::json& j, LoadContext& ctx);
  static void copy(const ButtonBinding& from, ButtonBinding& to, CloneContext& ctx);
};

}  // namespace engine

namespace engine {

ENGINE_DESCRIBE(Button) {
  t.field("interactable", &Button::interactable);
  t.field("onClick", &Button::onClick);
}

void FieldCodec<ButtonBinding>::read(ButtonBinding& out, const nlohmann::json& j,
                                     LoadContext& ctx) {
  // The key is checked first because operator[] on a const JSON object must not be given a missing
  // key.
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
    return ctx.warn("a click binding needs a \"method\"");
  }
  out.method = j["method"].get<std::string>();
  if (auto it = j.find("component"); it != j.end() && it->is_string()) {
    out.component = it->get<std::string>();
  }
  if (auto it = j.find("arg"); it != j.end()) {
    if (it->is_number_integer()) {
      out.argument = it->get<int>();
    } else {
      ctx.warn("a click binding's \"arg\" must be an integer");
    }
  }
  if (auto it = j.find("target"); it != j.end()) {
    FieldCodec<Ref<GameObject>>::read(out.target, *it, ctx);
  } else {
    ctx.warn("a click binding needs a \"target\"");
  }
}

void FieldCodec<ButtonBinding>::copy(const ButtonBinding& from, ButtonBinding& to,
                                     CloneContext& ctx) {
  // The plain copy brings over the names and the argument; the reference then goes through its own
  // codec, which gets the clone context that assignment lacks.
  to = from;
  FieldCodec<Ref<GameObject>>::copy(from.target, to.target, ctx);
}

void Button::onPointerClick(PointerEvent&) {
  click();
}

void Button::click() {
  // Asked once, before anything runs: a binding that disables the button does not hold back the
  // listeners.
  if (!isActiveAndEnabled() || !interactable) return;
  for (const auto& b : onClick) run(b);
  auto listeners = listeners_;  // a listener may change the list
  for (auto& l : listeners) {
    try {
      l();
    } catch (const std::exception& e) {
      log::errorf("a click listener of \"{}\" failed: {}", name(), e.what());
    }
  }
}

void Button::run(const ButtonBinding& b) {
  GameObject* target = b.target.get();
  if (!target) {
    log::errorf("button \"{}\": the target of \"{}\" is missing", name(), b.method);
    return;
  }
  for (const auto& c : target->components()) {
    if (!c->alive()) continue;
    // The name must match the component's own type exactly, a base class's name does not count,
    // though the lookup below does find operations inherited from a base.
    if (!b.component.empty() && c->typeInfo().name() != b.component) continue;
    const MethodInfo* m = c->typeInfo().method(b.method);
    if (!m) continue;
    try {
      // A binding without an argument passes 0 to an integer operation; an argument given for an
      // operation that takes none is ignored.
      if (m->callWithInt) {
        m->callWithInt(*c, b.argument.value_or(0));
      } else {
        m->call(*c);
      }
    } catch (const std::exception& e) {
      log::errorf("button \"{}\": {}.{} failed: {}", name(), c->typeInfo().name(), b.method,
                  e.what());
    }
    // One component handles the binding, even when its operation threw; going on would call later
    // components too.
    return;
  }
  log::errorf("button \"{}\": no operation \"{}\" on \"{}\"{}", name(), b.method, target->name(),
              b.component.empty() ? "" : " (" + b.component + ")");
}

}  // namespace engine
