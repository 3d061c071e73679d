# The toolbar pictures: 24 x 24 PNG files of the installed Adwaita icon theme
# (Debian package adwaita-icon-theme), built into kv_controls as resources
# under ":/toolbar/<name>.png". See resources/toolbar/README.md.
set(KV_ICON_THEME_DIR "/usr/share/icons/Adwaita/24x24/legacy" CACHE PATH
  "Folder of the 24 x 24 PNG pictures of the Adwaita icon theme")
set(KV_TOOLBAR_ICONS
  go-previous go-next document-new document-open document-save document-print
  applications-graphics accessories-text-editor edit-copy preferences-system
  view-fullscreen system-search document-properties window-close go-down go-up
  edit-cut edit-paste view-restore accessories-calculator help-browser
  view-sort-ascending list-remove edit-delete insert-text edit-redo view-refresh
  edit-undo preferences-other applications-office)
set(_kv_toolbar_files "")
foreach(_icon IN LISTS KV_TOOLBAR_ICONS)
  set(_file "${KV_ICON_THEME_DIR}/${_icon}.png")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "Toolbar picture ${_file} is missing: install the Debian package adwaita-icon-theme")
  endif()
  list(APPEND _kv_toolbar_files "${_file}")
endforeach()
qt_add_resources(kv_controls "kv_toolbar_images" PREFIX "/toolbar" BASE "${KV_ICON_THEME_DIR}"
  FILES ${_kv_toolbar_files})
