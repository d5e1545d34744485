set(game_ads_sources
  ${CMAKE_CURRENT_LIST_DIR}/ad_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ad_placements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ad_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dadian.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dadian_script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdk_starters.cpp
)
