# The resources the showcase reads at start: its form description ("TFORM1",
# app/Unit1.vfm, which holds the three internal skins; refresh their archives
# with scripts/update-form-data) and the two window-shadow templates
# ("VLSHDA", "VLSHDI"). Give the program, or a test program that reads them.
function(velour_add_showcase_resources target)
  velour_add_resources(${target}
    TFORM1 ${CMAKE_SOURCE_DIR}/app/Unit1.vfm
    VLSHDA ${CMAKE_SOURCE_DIR}/assets/shadows/VLSHDA.png
    VLSHDI ${CMAKE_SOURCE_DIR}/assets/shadows/VLSHDI.png)
endfunction()
