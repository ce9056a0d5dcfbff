# Resource scripts of the Windows deliverables.
# Icons are drawn at build time (resources/make_icons.py) into KES_ICON_DIR;
# the custom target kes_icons in resources/ produces them.
set(KES_ICON_DIR ${CMAKE_BINARY_DIR}/resources/icons)
set(KES_ICONS
    ${KES_ICON_DIR}/PlinketKestrova.ico
    ${KES_ICON_DIR}/VerdaleKestrova.ico
    ${KES_ICON_DIR}/VerdaleWidgetFP.ico)
# Pictures of the editor's pages (resources/make_page_bitmaps.py).
set(KES_PAGE_BITMAPS
    ${KES_ICON_DIR}/popup_right_down.bmp
    ${KES_ICON_DIR}/popup_left_down.bmp
    ${KES_ICON_DIR}/popup_right_up.bmp
    ${KES_ICON_DIR}/popup_left_up.bmp
    ${KES_ICON_DIR}/style_sample.bmp)
# The menu editor's pictures (resources/make_editor_images.py), same folder.
set(KES_EDITOR_IMAGE_NAMES
    ed_root.ico ed_menu.ico ed_menu_off.ico ed_branch.ico ed_branch_hidden.ico ed_leaf.ico ed_leaf_hidden.ico
    ed_ok.ico ed_cancel.ico ed_browser.ico ed_preview.ico
    ed_cut.bmp ed_copy.bmp ed_paste.bmp ed_insert.bmp ed_delete.bmp ed_moveup.bmp ed_movedown.bmp
    ed_autorefresh.bmp ed_refresh.bmp ed_help.bmp)
list(TRANSFORM KES_EDITOR_IMAGE_NAMES PREPEND ${KES_ICON_DIR}/ OUTPUT_VARIABLE KES_EDITOR_IMAGES)
# The editor program's bitmaps, group-box icons and cursor
# (resources/make_program_images.py), same folder.
set(KES_PROGRAM_IMAGE_NAMES
    editor_new.bmp editor_open.bmp editor_save.bmp editor_code.bmp editor_files.bmp
    editor_list.bmp editor_report.bmp editor_preview.bmp editor_row.bmp
    editor_wellknown.ico editor_customized.ico editor_hand.cur)
list(TRANSFORM KES_PROGRAM_IMAGE_NAMES PREPEND ${KES_ICON_DIR}/ OUTPUT_VARIABLE KES_PROGRAM_IMAGES)

# kes_add_resources(<target> <rc files...>): compiles the scripts into the
# target; they find resources/ headers and the generated icons by name.
function(kes_add_resources target)
    target_sources(${target} PRIVATE ${ARGN})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/resources ${KES_ICON_DIR})
    # The resource compiler reports no dependencies: a script rebuilds when
    # any script or header it may include changes.
    file(GLOB included CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.rc ${CMAKE_SOURCE_DIR}/resources/*.rc2
         ${CMAKE_SOURCE_DIR}/resources/*.h ${CMAKE_SOURCE_DIR}/server/ServerResource.h)
    set_property(SOURCE ${ARGN} APPEND PROPERTY OBJECT_DEPENDS ${included} ${KES_ICONS} ${KES_PAGE_BITMAPS}
                 ${KES_EDITOR_IMAGES} ${KES_PROGRAM_IMAGES})
    add_dependencies(${target} kes_icons)
endfunction()
