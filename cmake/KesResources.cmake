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

# kes_add_resources(<target> <rc files...>): compiles the scripts into the
# target; they find resources/ headers and the generated icons by name.
function(kes_add_resources target)
    target_sources(${target} PRIVATE ${ARGN})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/resources ${KES_ICON_DIR})
    set_property(SOURCE ${ARGN} APPEND PROPERTY OBJECT_DEPENDS ${KES_ICONS} ${KES_PAGE_BITMAPS})
    add_dependencies(${target} kes_icons)
endfunction()
