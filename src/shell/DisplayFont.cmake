# The seven-segment font of the status page's value panels: Debian's
# fonts-dseg (SIL Open Font License), copied next to the program when the
# build machine has it. The program runs without it.
set(ORVANE_DISPLAY_FONT /usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf)
if(EXISTS ${ORVANE_DISPLAY_FONT})
  add_custom_command(TARGET orvane POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ORVANE_DISPLAY_FONT}
            $<TARGET_FILE_DIR:orvane>/DSEG7Classic-Regular.ttf
    VERBATIM)
endif()
