# Resource scripts of the Windows deliverables.
# Icons are drawn at build time (resources/make_icons.py) into KES_ICON_DIR;
# the custom target kes_icons in resources/ produces them.
set(KES_ICON_DIR ${CMAKE_BINARY_DIR}/resources/icons)
set(KES_ICONS
    ${KES_ICON_DIR}/PlinketKestrova.ico
    ${KES_ICON_DIR}/VerdaleKestrova.ico
    ${KES_ICON_DIR}/VerdaleWidgetFP.ico)
# The editor's bitmaps, group-box icons and cursor (resources/make_editor_images.py).
foreach(name editor_new.bmp editor_open.bmp editor_save.bmp editor_code.bmp editor_files.bmp
        editor_list.bmp editor_report.bmp editor_preview.bmp editor_row.bmp
        editor_wellknown.ico editor_customized.ico editor_hand.cur)
    list(APPEND KES_EDITOR_IMAGES ${KES_ICON_DIR}/${name})
endforeach()

# kes_add_resources(<target> <rc files...>): compiles the scripts into the
# target; they find resources/ headers and the generated icons by name.
function(kes_add_resources target)
    target_sources(${target} PRIVATE ${ARGN})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/resources ${KES_ICON_DIR})
    set_property(SOURCE ${ARGN} APPEND PROPERTY OBJECT_DEPENDS ${KES_ICONS} ${KES_EDITOR_IMAGES})
    add_dependencies(${target} kes_icons)
endfunction()
