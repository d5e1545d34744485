#pragma once
// The pools' hard failures: a template without the pooled component, a pool id asked for a
// missing path. Everything else is a null or false result.

#include <stdexcept>

namespace Game::ObjPool {

class PoolError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Game::ObjPool
