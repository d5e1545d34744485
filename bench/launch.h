#pragma once
// Runs another program (a player, a baseline) as a fresh process, its output thrown away.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

// What a launch may change for the child: its whole environment (empty: this process's), and
// one descriptor of this process handed to it under another number (-1: none).
struct LaunchSetting {
  std::vector<std::string> environment;
  int passFd = -1, asFd = -1;
};

// Launches the program and waits for it; false when it could not start or failed.
inline bool launch(const std::vector<std::string>& args, const LaunchSetting& setting = {}) {
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : setting.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (setting.passFd >= 0) posix_spawn_file_actions_adddup2(&actions, setting.passFd, setting.asFd);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(),
                                  setting.environment.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
