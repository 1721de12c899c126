# The Windows build's windows under wine: the same sessions drive them as
# the Linux program's (tests/wine_window_test.cmake).
set(here ${CMAKE_CURRENT_SOURCE_DIR})
flonkard_wine_window_test(window.under_wine ${here}/window_under_wine.sh $<TARGET_FILE:flonkard>
                          ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE:png_check>)
flonkard_wine_window_test(window.under_xvfb ${here}/window_under_xvfb.sh $<TARGET_FILE:window_probe>)
flonkard_wine_window_test(window.tone_to_disk ${here}/tone_to_disk.sh $<TARGET_FILE:window_probe>
                          $<TARGET_FILE:audio_measure>)
flonkard_wine_window_test(window.pause_key ${here}/pause_key.sh $<TARGET_FILE:flonkard>
                          ${PROJECT_SOURCE_DIR}/data)

# The rest, each with what keeps it from Windows.
set(linux_settings
    "its settings file is where Linux keeps it (XDG_CONFIG_HOME); Windows keeps it in %APPDATA%")
flonkard_skip_on_windows(window.display_options
                         "it reads full screen from the window manager (_NET_WM_STATE), which wine leaves unset")
flonkard_skip_on_windows(window.settings_file "${linux_settings}")
flonkard_skip_on_windows(window.options_screen "${linux_settings}")
flonkard_skip_on_windows(window.window_destroyed
                         "a window destroyed by another X client: under wine the program never hears of it")
flonkard_skip_on_windows(window.window_keys "the sound device through ALSA, Linux's sound library")
flonkard_skip_on_windows(window.start_anywhere "the per-user folder in ~/.local/share (XDG)")
flonkard_skip_on_windows(window.screenshot_key
                         "the pictures folder from XDG's user-dirs.dirs (F12 under wine: window.under_wine)")
flonkard_skip_on_windows(window.replay_player "it runs the program headless without wine")
flonkard_skip_on_windows(window.live_recording "it measures the sound with the Linux program")
flonkard_skip_on_windows(window.stop_signals "POSIX signals (SIGTERM, SIGHUP, SIGINT)")
flonkard_skip_on_windows(window.edit_window
                         "not yet made to run under wine (the Linux window and headless tests drive the editor)")
