#pragma once
// The simple name of a C++ type, for messages: "IPoolObject" for Game::ObjPool::IPoolObject.

#include <string>
#include <typeinfo>

namespace Game::ObjPool {

std::string simpleTypeName(const std::type_info& type);

}  // namespace Game::ObjPool
