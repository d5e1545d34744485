#pragma once
// A planned level as an object template: a root carrying RandomDifferent, child 0 the upper
// picture and child 1 the lower one, each a framed landscape with its pictured objects.
//
// Every object can be tapped: the landscape and the shared objects are tagged "Wrong", the
// differences "Right", their colliders nearer the camera the more they matter (landscape,
// then objects, then differences). A difference's child 0 is its found mark, hidden.

#include "level_plan.h"
#include "scene_object.h"

#include <string>

namespace levelgen {

content::Json levelTemplate(const std::string& name, const LevelPlan& plan);

}  // namespace levelgen
