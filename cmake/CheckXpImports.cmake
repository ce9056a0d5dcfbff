# Fails when a module imports a function or a library that Windows XP lacks
# (the deliverables must load there). Run after each deliverable is linked:
#   cmake -DOBJDUMP=<objdump> -DMODULE=<file> -P CheckXpImports.cmake
# The import table comes from `objdump -p`; each import is matched, as
# "<library in lower case>!<function>", against the rules below. A function
# newer than XP must be reached through GetProcAddress.
if(NOT OBJDUMP OR NOT MODULE)
    message(FATAL_ERROR "CheckXpImports: OBJDUMP and MODULE are required")
endif()

# Libraries that XP does not have at all.
set(xp_missing_libraries
    "api-ms-win-.*" "ext-ms-win-.*" "dwmapi\\.dll" "bcrypt\\.dll" "ncrypt\\.dll" "propsys\\.dll"
    "ucrtbased?\\.dll" "vcruntime.*" "msvcp1[0-9][0-9]\\.dll" "shcore\\.dll" "d2d1\\.dll" "dwrite\\.dll"
    "dxgi\\.dll" "ktmw32\\.dll" "wevtapi\\.dll" "synchronization\\.dll" "combase\\.dll" "mfplat\\.dll")

# Functions that came with Windows Vista or later (or only with Server 2003
# and the 64-bit XP), from their documented minimum versions.
set(xp_missing_functions
    # kernel32
    "kernel32\\.dll!GetTickCount64"
    "kernel32\\.dll!(Initialize|Acquire|Release|TryAcquire)SRWLock.*"
    "kernel32\\.dll!.*ConditionVariable.*"
    "kernel32\\.dll!InitOnce.*"
    "kernel32\\.dll!Fls(Alloc|Free|GetValue|SetValue)"
    "kernel32\\.dll!InitializeCriticalSectionEx"
    "kernel32\\.dll!CreateSymbolicLink[AW]?"
    "kernel32\\.dll!GetFileInformationByHandleEx"
    "kernel32\\.dll!SetFileInformationByHandle"
    "kernel32\\.dll!GetFinalPathNameByHandle[AW]?"
    "kernel32\\.dll!CancelIoEx"
    "kernel32\\.dll!CancelSynchronousIo"
    "kernel32\\.dll!Create(Event|Mutex|Semaphore|WaitableTimer)Ex[AW]?"
    "kernel32\\.dll!(CompareString|LCMapString|FindNLSString|GetLocaleInfo|GetDateFormat|GetTimeFormat|GetNumberFormat|GetCurrencyFormat|EnumSystemLocales|GetCalendarInfo|GetDurationFormat)Ex"
    "kernel32\\.dll!CompareStringOrdinal"
    "kernel32\\.dll!(LocaleNameToLCID|LCIDToLocaleName|GetUserDefaultLocaleName|GetSystemDefaultLocaleName|ResolveLocaleName|IsValidLocaleName)"
    "kernel32\\.dll!(GetErrorMode|GetThreadErrorMode|SetThreadErrorMode)"
    "kernel32\\.dll!GetCurrentProcessorNumber(Ex)?"
    "kernel32\\.dll!GetSystemTimePreciseAsFileTime"
    "kernel32\\.dll!QueryFullProcessImageName[AW]?"
    "kernel32\\.dll!GetQueuedCompletionStatusEx"
    "kernel32\\.dll!SetThreadStackGuarantee"
    "kernel32\\.dll!.*Threadpool.*"
    "kernel32\\.dll!GetProductInfo"
    "kernel32\\.dll!Wow64(Disable|Revert)Wow64FsRedirection"
    "kernel32\\.dll!Query(UnbiasedInterruptTime|IdleProcessorCycleTime|ThreadCycleTime|ProcessCycleTime)"
    "kernel32\\.dll!RaiseFailFastException"
    "kernel32\\.dll!(SetDefaultDllDirectories|AddDllDirectory|RemoveDllDirectory)"
    "kernel32\\.dll!GetNamedPipe(Client|Server)(ProcessId|SessionId)"
    "kernel32\\.dll!ReOpenFile"
    "kernel32\\.dll!SetFileCompletionNotificationModes"
    "kernel32\\.dll!K32.*"
    "kernel32\\.dll!(GetProcessIdOfThread|GetThreadId)"
    "kernel32\\.dll!FlushProcessWriteBuffers"
    "kernel32\\.dll!Interlocked.*64"
    "kernel32\\.dll!GetLogicalProcessorInformationEx"
    "kernel32\\.dll!(Wer.*|RegisterApplicationRe.*|ApplicationRecovery.*)"
    "kernel32\\.dll!GetPhysicallyInstalledSystemMemory"
    "kernel32\\.dll!GetVolumeInformationByHandleW"
    "kernel32\\.dll!.*Transacted[AW]?"
    "kernel32\\.dll!CreateRemoteThreadEx"
    "kernel32\\.dll!Get(Active|Maximum)Processor(Count|GroupCount)"
    "kernel32\\.dll!(InitializeProcThreadAttributeList|UpdateProcThreadAttribute|DeleteProcThreadAttributeList)"
    "kernel32\\.dll!(Get|Set)DynamicTimeZoneInformation"
    "kernel32\\.dll!GetTimeZoneInformationForYear"
    "kernel32\\.dll!(CreateFile2|GetOverlappedResultEx|WaitOnAddress|WakeByAddress.*)"
    # advapi32
    "advapi32\\.dll!Reg(DeleteTree|GetValue|SetKeyValue|DeleteKeyValue|DeleteKeyEx|CopyTree|LoadMUIString|LoadAppKey)[AW]?"
    "advapi32\\.dll!Reg.*Transacted[AW]?"
    "advapi32\\.dll!RegDisablePredefinedCacheEx"
    "advapi32\\.dll!Event(Register|Unregister|Write.*|Enabled|ProviderEnabled|ActivityIdControl|SetInformation)"
    "advapi32\\.dll!AddMandatoryAce"
    # user32
    "user32\\.dll!(SetProcessDPIAware|IsProcessDPIAware|SetProcessDpiAwareness.*|GetDpiFor.*|EnableNonClientDpiScaling)"
    "user32\\.dll!(AdjustWindowRectExForDpi|SystemParametersInfoForDpi|GetSystemMetricsForDpi)"
    "user32\\.dll!ChangeWindowMessageFilter(Ex)?"
    "user32\\.dll!(Add|Remove)ClipboardFormatListener"
    "user32\\.dll!GetUpdatedClipboardFormats"
    "user32\\.dll!CalculatePopupWindowPosition"
    "user32\\.dll!(RegisterTouchWindow|UnregisterTouchWindow|IsTouchWindow|GetTouchInputInfo|CloseTouchInputHandle|GetGestureInfo|SetGestureConfig|GetPointer.*)"
    "user32\\.dll!ShutdownBlockReason.*"
    "user32\\.dll!(LogicalToPhysicalPoint|PhysicalToLogicalPoint)"
    "user32\\.dll!(Register|Unregister)PowerSettingNotification"
    "user32\\.dll!(Get|Set)WindowDisplayAffinity"
    "user32\\.dll!(GetDisplayConfig.*|QueryDisplayConfig|SetDisplayConfig|DisplayConfig.*)"
    "user32\\.dll!UpdateLayeredWindowIndirect"
    "user32\\.dll!SetCoalescableTimer"
    # shell32
    "shell32\\.dll!SH(Get|Set)KnownFolder.*"
    "shell32\\.dll!SHCreateItem.*"
    "shell32\\.dll!SHCreateShellItemArray.*"
    "shell32\\.dll!(SHGetPropertyStoreForWindow|SHGetStockIconInfo|SHGetIDListFromObject|SHGetNameFromIDList)"
    "shell32\\.dll!(Set|Get)CurrentProcessExplicitAppUserModelID"
    "shell32\\.dll!(SHGetFolderPathEx|SHAssocEnumHandlers|SHGetLocalizedName|SHEvaluateSystemCommandTemplate|SHOpenWithDialog|SHQueryUserNotificationState|SHGetTemporaryPropertyForItem|SHGetDriveMedia)"
    "shell32\\.dll!SHBindToFolderIDListParent(Ex)?"
    # ole32, oleaut32
    "ole32\\.dll!(CoGetApartmentType|CoDisconnectContext|CoRegisterActivationFilter|CoDecodeProxy)"
    "oleaut32\\.dll!(Un)?RegisterTypeLibForUser"
    # comctl32, uxtheme
    "comctl32\\.dll!(TaskDialog|TaskDialogIndirect|LoadIconMetric|LoadIconWithScaleDown|ImageList_CoCreateInstance)"
    "uxtheme\\.dll!(BeginBuffered.*|EndBuffered.*|BufferedPaint.*|DrawThemeTextEx|OpenThemeDataEx|GetThemeBitmap|GetThemeStream|SetWindowThemeAttribute|GetThemeTransitionDuration)"
    # msvcrt: the secure, locale and 32-bit-time functions came with Vista's copy
    "msvcrt\\.dll!.*_s"
    "msvcrt\\.dll!_(get|set)_(errno|doserrno|fmode|pgmptr|wpgmptr|invalid_parameter_handler)"
    "msvcrt\\.dll!_(fseeki64|ftelli64)"
    "msvcrt\\.dll!(strnlen|wcsnlen|_create_locale|_free_locale|_get_current_locale|.*_l)"
    "msvcrt\\.dll!_w?(time|localtime|gmtime|mktime|ctime|difftime|ftime|futime|utime|stat|fstat|findfirst|findnext)32.*")

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "CheckXpImports: ${OBJDUMP} -p ${MODULE} failed: ${err}")
endif()

string(REPLACE ";" "," dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")
set(in_imports FALSE)
set(library "")
set(found "")
set(imports 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^The Import Tables")
        set(in_imports TRUE)
    elseif(line MATCHES "^The ")
        set(in_imports FALSE)
    elseif(in_imports AND line MATCHES "^\tDLL Name: (.+)$")
        string(TOLOWER "${CMAKE_MATCH_1}" library)
        foreach(rule IN LISTS xp_missing_libraries)
            if(library MATCHES "^${rule}$")
                list(APPEND found "${library}")
            endif()
        endforeach()
    elseif(in_imports AND library AND line MATCHES "^\t[0-9a-fA-F]+\t +[0-9]+ +([^ \t]+)")
        math(EXPR imports "${imports} + 1")
        set(import "${library}!${CMAKE_MATCH_1}")
        foreach(rule IN LISTS xp_missing_functions)
            if(import MATCHES "^${rule}$")
                list(APPEND found "${import}")
                break()
            endif()
        endforeach()
    endif()
endforeach()

if(imports EQUAL 0)
    message(FATAL_ERROR "CheckXpImports: no imports read from ${MODULE}")
endif()
if(found)
    list(REMOVE_DUPLICATES found)
    list(JOIN found "\n  " text)
    message(FATAL_ERROR "${MODULE} imports what Windows XP lacks (reach it through GetProcAddress, or drop it):\n  ${text}")
endif()
