#pragma once

#include <functional>

namespace tabfile {

class DataReader;

// Reads the fields of one `T` from a reader bounded to that struct's bytes.
template <typename T>
using DeserializeHandler = std::function<void(T& instance, DataReader& reader)>;

}  // namespace tabfile
