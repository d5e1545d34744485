#pragma once
// The save file's content: one MS-NRBF message holding the GameData record, laid out as the
// .NET runtime's binary formatter lays out a serializable class, so that files written by
// either side read on the other.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/flow/game_data.h"

// The whole message: serialization header (root id 1), library 2 "picpuzzle, Version=0.0.0.0,
// Culture=neutral, PublicKeyToken=null", class record 1 "GameData" with its three members and
// their values, message end.
std::vector<std::uint8_t> EncodeGameData(const GameData& data);

struct GameDataDecodeResult {
  std::optional<GameData> data;
  // Why the bytes were refused, naming the offset; empty when `data` holds the record.
  std::string error;
  // With the record read: what was left unread after the message end, if anything.
  std::string note;
};

// Accepts any well-formed message whose root object is a "GameData" record with the members
// isFirstGame (Boolean), isMusicOn (Boolean) and level (Int32), in any order, whatever the
// library name and whatever positive ids the writer chose, as long as they agree. Refuses
// everything else. Bytes after the message end belong to no message and are left unread (see
// `note`).
GameDataDecodeResult DecodeGameData(std::span<const std::uint8_t> bytes);
