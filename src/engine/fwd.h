#pragma once
// The engine's types, declared ahead for headers that only name them (as pointers, references,
// handles or parameters). Include the type's own header to use it.

namespace engine {

class Asset;                // engine/assets.h
class AudioClip;            // engine/assets.h
class Sprite;               // engine/assets.h
class Template;             // engine/assets.h
class TextAsset;            // engine/assets.h
class AudioMixer;           // engine/audio/audio_mixer.h
class AudioSink;            // engine/audio/audio_sink.h
class AssetBundle;          // engine/bundles/asset_bundle.h
class AssetBundleManifest;  // engine/bundles/asset_bundle_manifest.h
class UrlLoader;            // engine/bundles/url_loader.h
class CloneBuilder;         // engine/clone_builder.h
class CloneMap;             // engine/clone_map.h
class Component;            // engine/component.h
struct DrawList;            // engine/draw_list.h
class Engine;               // engine/engine.h
class CloneContext;         // engine/field_codec.h
class LoadContext;          // engine/field_codec.h
class GameObject;           // engine/game_object.h
class Gui;                  // engine/gui.h
class Input;                // engine/input.h
class Object;               // engine/object.h
class BoxCollider;          // engine/physics/box_collider.h
class Camera;               // engine/physics/camera.h
class PreparedInstance;     // engine/prepared_instance.h
class Random;               // engine/random.h
class ResourceRequest;      // engine/resources.h
class Resources;            // engine/resources.h
class Scene;                // engine/scene.h
class TemplateReading;      // engine/scene_file.h
class SceneLoader;          // engine/scene_loader.h
class Scheduler;            // engine/scheduler.h
class ScreenReport;         // engine/screen_report.h
class Settings;             // engine/settings.h
class TemplatesAhead;       // engine/templates_ahead.h
struct TemplateSource;      // engine/templates_ahead.h
class Time;                 // engine/time.h
class Transform;            // engine/transform.h
class TweenRunner;          // engine/tween.h
struct MethodInfo;          // engine/type_info.h
class TypeInfo;             // engine/type_info.h
class Canvas;               // engine/ui/canvas.h
class Graphic;              // engine/ui/graphic.h
class GraphicRaycaster;     // engine/ui/graphic_raycaster.h
class GridLayoutGroup;      // engine/ui/grid_layout.h
class PointerInputModule;   // engine/ui/pointer_input_module.h
struct Rect;                // engine/ui/rect_transform.h
class RectTransform;        // engine/ui/rect_transform.h
class UiSystem;             // engine/ui/ui_system.h

}  // namespace engine
