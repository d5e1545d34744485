set(game_windows_sources ${CMAKE_CURRENT_LIST_DIR} / confirm_window.cpp ${CMAKE_CURRENT_LIST_DIR} /
    game_dialog.cpp ${CMAKE_CURRENT_LIST_DIR} / game_settings.cpp ${CMAKE_CURRENT_LIST_DIR} /
    game_windows.cpp ${CMAKE_CURRENT_LIST_DIR} / language_window.cpp ${CMAKE_CURRENT_LIST_DIR} /
    pause_window.cpp ${CMAKE_CURRENT_LIST_DIR} / scroll_list.cpp ${CMAKE_CURRENT_LIST_DIR} /
    settings_window.cpp ${CMAKE_CURRENT_LIST_DIR} / window_sounds.cpp ${CMAKE_CURRENT_LIST_DIR} /
    window_types.cpp)
