#pragma once
// A picture to make, by resource path, and how to draw it.

#include "image.h"

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct PictureRecipe {
  std::string path;  // resource path without extension
  std::function<Image()> draw;
};

using PictureList = std::vector<PictureRecipe>;

}  // namespace artgen
