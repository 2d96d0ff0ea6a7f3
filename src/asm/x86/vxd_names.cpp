/*
 * Turns the numbers of Windows virtual device drivers (VxDs) and of their services into names,
 * using constant tables that live as long as the program. There is one list of services per
 * device, and the device table after them ties a device number to a name and, for many devices, to
 * such a list. A caller first gets a device entry from lookup_vxd and then passes it with a
 * service number to lookup_vxd_service. Both use the same binary search, which relies on the
 * ascending order of the tables, and both return a null pointer for an unknown number.
 */
#include "asm/x86/vxd_names.h"

#include <algorithm>

namespace zq {
namespace {

// Every list is in ascending order of number.
// clang-format off

constexpr vxd_service vmm_services[]{
    {0, "Get_VMM_Version"},                    {1, "Get_Cur_VM_Handle"},
    {2, "Test_Cur_VM_Handle"},                 {3, "Get_Sys_VM_Handle"},
    {4, "Test_Sys_VM_Handle"},                 {5, "Validate_VM_Handle"},
    {6, "Get_VMM_Reenter_Count"},              {7, "Begin_Reentrant_Execution"},
    {8, "End_Reentrant_Execution"},            {9, "Install_V86_Break_Point"},
    {10, "Remove_V86_Break_Point"},            {11, "Allocate_V86_Call_Back"},
    {12, "Allocate_PM_Call_Back"},             {13, "Call_When_VM_Returns"},
    {14, "Schedule_Global_Event"},             {15, "Schedule_VM_Event"},
    {16, "Call_Global_Event"},                 {17, "Call_VM_Event"},
    {18, "Cancel_Global_Event"},               {19, "Cancel_VM_Event"},
    {20, "Call_Priority_VM_Event"},            {21, "Cancel_Priority_VM_Event"},
    {22, "Get_NMI_Handler_Addr"},              {23, "Set_NMI_Handler_Addr"},
    {24, "Hook_NMI_Event"},                    {25, "Call_When_VM_Ints_Enabled"},
    {26, "Enable_VM_Ints"},                    {27, "Disable_VM_Ints"},
    {28, "Map_Flat"},                          {29, "Map_Lin_To_VM_Addr"},
    {30, "Adjust_Exec_Priority"},              {31, "Begin_Critical_Section"},
    {32, "End_Critical_Section"},              {33, "End_Crit_And_Suspend"},
    {34, "Claim_Critical_Section"},            {35, "Release_Critical_Section"},
    {36, "Call_When_Not_Critical"},            {37, "Create_Semaphore"},
    {38, "Destroy_Semaphore"},                 {39, "Wait_Semaphore"},
    {40, "Signal_Semaphore"},                  {41, "Get_Crit_Section_Status"},
    {42, "Call_When_Task_Switched"},           {43, "Suspend_VM"},
    {44, "Resume_VM"},                         {45, "No_Fail_Resume_VM"},
    {46, "Nuke_VM"},                           {47, "Crash_Cur_VM"},
    {48, "Get_Execution_Focus"},               {49, "Set_Execution_Focus"},
    {50, "Get_Time_Slice_Priority"},           {51, "Set_Time_Slice_Priority"},
    {52, "Get_Time_Slice_Granularity"},        {53, "Set_Time_Slice_Granularity"},
    {54, "Get_Time_Slice_Info"},               {55, "Adjust_Execution_Time"},
    {56, "Release_Time_Slice"},                {57, "Wake_Up_VM"},
    {58, "Call_When_Idle"},                    {59, "Get_Next_VM_Handle"},
    {60, "Set_Global_Time_Out"},               {61, "Set_VM_Time_Out"},
    {62, "Cancel_Time_Out"},                   {63, "Get_System_Time"},
    {64, "Get_VM_Exec_Time"},                  {65, "Hook_V86_Int_Chain"},
    {66, "Get_V86_Int_Vector"},                {67, "Set_V86_Int_Vector"},
    {68, "Get_PM_Int_Vector"},                 {69, "Set_PM_Int_Vector"},
    {70, "Simulate_Int"},                      {71, "Simulate_Iret"},
    {72, "Simulate_Far_Call"},                 {73, "Simulate_Far_Jmp"},
    {74, "Simulate_Far_Ret"},                  {75, "Simulate_Far_Ret_N"},
    {76, "Build_Int_Stack_Frame"},             {77, "Simulate_Push"},
    {78, "Simulate_Pop"},                      {79, "_HeapAllocate"},
    {80, "_HeapReAllocate"},                   {81, "_HeapFree"},
    {82, "_HeapGetSize"},                      {83, "_PageAllocate"},
    {84, "_PageReAllocate"},                   {85, "_PageFree"},
    {86, "_PageLock"},                         {87, "_PageUnLock"},
    {88, "_PageGetSizeAddr"},                  {89, "_PageGetAllocInfo"},
    {90, "_GetFreePageCount"},                 {91, "_GetSysPageCount"},
    {92, "_GetVMPgCount"},                     {93, "_MapIntoV86"},
    {94, "_PhysIntoV86"},                      {95, "_TestGlobalV86Mem"},
    {96, "_ModifyPageBits"},                   {97, "_CopyPageTable"},
    {98, "_LinMapIntoV86"},                    {99, "_LinPageLock"},
    {100, "_LinPageUnLock"},                   {101, "_SetResetV86Pageable"},
    {102, "_GetV86PageableArray"},             {103, "_PageCheckLinRange"},
    {104, "_PageOutDirtyPages"},               {105, "_PageDiscardPages"},
    {106, "_GetNulPageHandle"},                {107, "_GetFirstV86Page"},
    {108, "_MapPhysToLinear"},                 {109, "_GetAppFlatDSAlias"},
    {110, "_SelectorMapFlat"},                 {111, "_GetDemandPageInfo"},
    {112, "_GetSetPageOutCount"},              {113, "Hook_V86_Page"},
    {114, "_Assign_Device_V86_Pages"},         {115, "_DeAssign_Device_V86_Pages"},
    {116, "_Get_Device_V86_Pages_Array"},      {117, "MMGR_SetNULPageAddr"},
    {118, "_Allocate_GDT_Selector"},           {119, "_Free_GDT_Selector"},
    {120, "_Allocate_LDT_Selector"},           {121, "_Free_LDT_Selector"},
    {122, "_BuildDescriptorDWORDs"},           {123, "_GetDescriptor"},
    {124, "_SetDescriptor"},                   {125, "_MMGR_Toggle_HMA"},
    {126, "Get_Fault_Hook_Addrs"},             {127, "Hook_V86_Fault"},
    {128, "Hook_PM_Fault"},                    {129, "Hook_VMM_Fault"},
    {130, "Begin_Nest_V86_Exec"},              {131, "Begin_Nest_Exec"},
    {132, "Exec_Int"},                         {133, "Resume_Exec"},
    {134, "End_Nest_Exec"},                    {135, "Allocate_PM_App_CB_Area"},
    {136, "Get_Cur_PM_App_CB"},                {137, "Set_V86_Exec_Mode"},
    {138, "Set_PM_Exec_Mode"},                 {139, "Begin_Use_Locked_PM_Stack"},
    {140, "End_Use_Locked_PM_Stack"},          {141, "Save_Client_State"},
    {142, "Restore_Client_State"},             {143, "Exec_VxD_Int"},
    {144, "Hook_Device_Service"},              {145, "Hook_Device_V86_API"},
    {146, "Hook_Device_PM_API"},               {147, "System_Control"},
    {148, "Simulate_IO"},                      {149, "Install_Mult_IO_Handlers"},
    {150, "Install_IO_Handler"},               {151, "Enable_Global_Trapping"},
    {152, "Enable_Local_Trapping"},            {153, "Disable_Global_Trapping"},
    {154, "Disable_Local_Trapping"},           {155, "List_Create"},
    {156, "List_Destroy"},                     {157, "List_Allocate"},
    {158, "List_Attach"},                      {159, "List_Attach_Tail"},
    {160, "List_Insert"},                      {161, "List_Remove"},
    {162, "List_Deallocate"},                  {163, "List_Get_First"},
    {164, "List_Get_Next"},                    {165, "List_Remove_First"},
    {166, "_AddInstanceItem"},                 {167, "_Allocate_Device_CB_Area"},
    {168, "_Allocate_Global_V86_Data_Area"},   {169, "_Allocate_Temp_V86_Data_Area"},
    {170, "_Free_Temp_V86_Data_Area"},         {171, "Get_Profile_Decimal_Int"},
    {172, "Convert_Decimal_String"},           {173, "Get_Profile_Fixed_Point"},
    {174, "Convert_Fixed_Point_String"},       {175, "Get_Profile_Hex_Int"},
    {176, "Convert_Hex_String"},               {177, "Get_Profile_Boolean"},
    {178, "Convert_Boolean_String"},           {179, "Get_Profile_String"},
    {180, "Get_Next_Profile_String"},          {181, "Get_Environment_String"},
    {182, "Get_Exec_Path"},                    {183, "Get_Config_Directory"},
    {184, "OpenFile"},                         {185, "Get_PSP_Segment"},
    {186, "GetDOSVectors"},                    {187, "Get_Machine_Info"},
    {188, "GetSet_HMA_Info"},                  {189, "Set_System_Exit_Code"},
    {190, "Fatal_Error_Handler"},              {191, "Fatal_Memory_Error"},
    {192, "Update_System_Clock"},              {193, "Test_Debug_Installed"},
    {194, "Out_Debug_String"},                 {195, "Out_Debug_Chr"},
    {196, "In_Debug_Chr"},                     {197, "Debug_Convert_Hex_Binary"},
    {198, "Debug_Convert_Hex_Decimal"},        {199, "Debug_Test_Valid_Handle"},
    {200, "Validate_Client_Ptr"},              {201, "Test_Reenter"},
    {202, "Queue_Debug_String"},               {203, "Log_Proc_Call"},
    {204, "Debug_Test_Cur_VM"},                {205, "Get_PM_Int_Type"},
    {206, "Set_PM_Int_Type"},                  {207, "Get_Last_Updated_System_Time"},
    {208, "Get_Last_Updated_VM_Exec_Time"},    {209, "Test_DBCS_Lead_Byte"},
    {210, "_AddFreePhysPage"},                 {211, "_PageResetHandlePAddr"},
    {212, "_SetLastV86Page"},                  {213, "_GetLastV86Page"},
    {214, "_MapFreePhysReg"},                  {215, "_UnmapFreePhysReg"},
    {216, "_XchgFreePhysReg"},                 {217, "_SetFreePhysRegCalBk"},
    {218, "Get_Next_Arena"},                   {219, "Get_Name_Of_Ugly_TSR"},
    {220, "Get_Debug_Options"},                {221, "Set_Physical_HMA_Alias"},
    {222, "_GetGlblRng0V86IntBase"},           {223, "_Add_Global_V86_Data_Area"},
    {224, "GetSetDetailedVMError"},            {225, "Is_Debug_Chr"},
    {226, "Clear_Mono_Screen"},                {227, "Out_Mono_Chr"},
    {228, "Out_Mono_String"},                  {229, "Set_Mono_Cur_Pos"},
    {230, "Get_Mono_Cur_Pos"},                 {231, "Get_Mono_Chr"},
    {232, "Locate_Byte_In_ROM"},               {233, "Hook_Invalid_Page_Fault"},
    {234, "Unhook_Invalid_Page_Fault"},        {235, "Set_Delete_On_Exit_File"},
    {236, "Close_VM"},                         {237, "Enable_Touch_1st_Meg"},
    {238, "Disable_Touch_1st_Meg"},            {239, "Install_Exception_Handler"},
    {240, "Remove_Exception_Handler"},         {241, "Get_Crit_Status_No_Block"},
    {242, "_GetLastUpdatedThreadExecTime"},    {243, "_Trace_Out_Service"},
    {244, "_Debug_Out_Service"},               {245, "_Debug_Flags_Service"},
    {246, "VMMAddImportModuleName"},           {247, "VMM_Add_DDB"},
    {248, "VMM_Remove_DDB"},                   {249, "Test_VM_Ints_Enabled"},
    {250, "_BlockOnID"},                       {251, "Schedule_Thread_Event"},
    {252, "Cancel_Thread_Event"},              {253, "Set_Thread_Time_Out"},
    {254, "Set_Async_Time_Out"},               {255, "_AllocateThreadDataSlot"},
    {256, "_FreeThreadDataSlot"},              {257, "_CreateMutex"},
    {258, "_DestroyMutex"},                    {259, "_GetMutexOwner"},
    {260, "Call_When_Thread_Switched"},        {261, "VMMCreateThread"},
    {262, "_GetThreadExecTime"},               {263, "VMMTerminateThread"},
    {264, "Get_Cur_Thread_Handle"},            {265, "Test_Cur_Thread_Handle"},
    {266, "Get_Sys_Thread_Handle"},            {267, "Test_Sys_Thread_Handle"},
    {268, "Validate_Thread_Handle"},           {269, "Get_Initial_Thread_Handle"},
    {270, "Test_Initial_Thread_Handle"},       {271, "Debug_Test_Valid_Thread_Handle"},
    {272, "Debug_Test_Cur_Thread"},            {273, "VMM_GetSystemInitState"},
    {274, "Cancel_Call_When_Thread_Switched"}, {275, "Get_Next_Thread_Handle"},
    {276, "Adjust_Thread_Exec_Priority"},      {277, "_Deallocate_Device_CB_Area"},
    {278, "Remove_IO_Handler"},                {279, "Remove_Mult_IO_Handlers"},
    {280, "Unhook_V86_Int_Chain"},             {281, "Unhook_V86_Fault"},
    {282, "Unhook_PM_Fault"},                  {283, "Unhook_VMM_Fault"},
    {284, "Unhook_Device_Service"},            {285, "_PageReserve"},
    {286, "_PageCommit"},                      {287, "_PageDecommit"},
    {288, "_PagerRegister"},                   {289, "_PagerQuery"},
    {290, "_PagerDeregister"},                 {291, "_ContextCreate"},
    {292, "_ContextDestroy"},                  {293, "_PageAttach"},
    {294, "_PageFlush"},                       {295, "_SignalID"},
    {296, "_PageCommitPhys"},                  {297, "_Register_Win32_Services"},
    {298, "Cancel_Call_When_Not_Critical"},    {299, "Cancel_Call_When_Idle"},
    {300, "Cancel_Call_When_Task_Switched"},   {301, "_Debug_Printf_Service"},
    {302, "_EnterMutex"},                      {303, "_LeaveMutex"},
    {304, "Simulate_VM_IO"},                   {305, "Signal_Semaphore_No_Switch"},
    {306, "_ContextSwitch"},                   {307, "_PageModifyPermissions"},
    {308, "_PageQuery"},                       {309, "_EnterMustComplete"},
    {310, "_LeaveMustComplete"},               {311, "_ResumeExecMustComplete"},
    {312, "_GetThreadTerminationStatus"},      {313, "_GetInstanceInfo"},
    {314, "_ExecIntMustComplete"},             {315, "_ExecVxDIntMustComplete"},
    {316, "Begin_V86_Serialization"},          {317, "Unhook_V86_Page"},
    {318, "VMM_GetVxDLocationList"},           {319, "VMM_GetDDBList"},
    {320, "Unhook_NMI_Event"},                 {321, "Get_Instanced_V86_Int_Vector"},
    {322, "Get_Set_Real_DOS_PSP"},             {323, "Call_Priority_Thread_Event"},
    {324, "Get_System_Time_Address"},          {325, "Get_Crit_Status_Thread"},
    {326, "Get_DDB"},                          {327, "Directed_Sys_Control"},
    {328, "_RegOpenKey"},                      {329, "_RegCloseKey"},
    {330, "_RegCreateKey"},                    {331, "_RegDeleteKey"},
    {332, "_RegEnumKey"},                      {333, "_RegQueryValue"},
    {334, "_RegSetValue"},                     {335, "_RegDeleteValue"},
    {336, "_RegEnumValue"},                    {337, "_RegQueryValueEx"},
    {338, "_RegSetValueEx"},                   {339, "_CallRing3"},
    {340, "Exec_PM_Int"},                      {341, "_RegFlushKey"},
    {342, "_PageCommitContig"},                {343, "_GetCurrentContext"},
    {344, "_LocalizeSprintf"},                 {345, "_LocalizeStackSprintf"},
    {346, "Call_Restricted_Event"},            {347, "Cancel_Restricted_Event"},
    {348, "Register_PEF_Provider"},            {349, "_GetPhysPageInfo"},
    {350, "_RegQueryInfoKey"},                 {351, "MemArb_Reserve_Pages"},
    {352, "Time_Slice_Sys_VM_Idle"},           {353, "Time_Slice_Sleep"},
    {354, "Boost_With_Decay"},                 {355, "Set_Inversion_Pri"},
    {356, "Reset_Inversion_Pri"},              {357, "Release_Inversion_Pri"},
    {358, "Get_Thread_Win32_Pri"},             {359, "Set_Thread_Win32_Pri"},
    {360, "Set_Thread_Static_Boost"},          {361, "Set_VM_Static_Boost"},
    {362, "Release_Inversion_Pri_ID"},         {363, "Attach_Thread_To_Group"},
    {364, "Detach_Thread_From_Group"},         {365, "Set_Group_Static_Boost"},
    {366, "_GetRegistryPath"},                 {367, "_GetRegistryKey"},
    {368, "_CleanupNestedExec"},               {369, "_RegRemapPreDefKey"},
    {370, "End_V86_Serialization"},            {371, "_Assert_Range"},
    {372, "_Sprintf"},                         {373, "_PageChangePager"},
    {374, "_RegCreateDynKey"},                 {375, "_RegQueryMultipleValues"},
    {376, "Boost_Thread_With_VM"},             {377, "Get_Boot_Flags"},
    {378, "Set_Boot_Flags"},                   {379, "_lstrcpyn"},
    {380, "_lstrlen"},                         {381, "_lmemcpy"},
    {382, "_GetVxDName"},                      {383, "Force_Mutexes_Free"},
    {384, "Restore_Forced_Mutexes"},           {385, "_AddReclaimableItem"},
    {386, "_SetReclaimableItem"},              {387, "_EnumReclaimableItem"},
    {388, "Time_Slice_Wake_Sys_VM"},           {389, "VMM_Replace_Global_Environment"},
    {390, "Begin_Non_Serial_Nest_V86_Exec"},   {391, "Get_Nest_Exec_Status"},
    {392, "Open_Boot_Log"},                    {393, "Write_Boot_Log"},
    {394, "Close_Boot_Log"},                   {395, "EnableDisable_Boot_Log"},
    {396, "_Call_On_My_Stack"},                {397, "Get_Inst_V86_Int_Vec_Base"},
    {398, "_lstrcmpi"},                        {399, "_strupr"},
    {400, "Log_Fault_Call_Out"},               {401, "_AtEventTime"},
    {444, "Set_Global_Time_Out_Ex"},
};

// Belongs to device 0x0002. The names are stored without the device's own name, so service 0 reads
// "Get_Version" here just as it does in many other lists. The text alone does not tell which
// device is meant; a caller that wants to show both has to keep the entry it got from lookup_vxd.
constexpr vxd_service debug_services[]{
    {0, "Get_Version"}, {1, "Fault"},       {2, "CheckFault"},
    {3, "LoadSyms"},
};

// Belongs to device 0x0003. The numbers run from 0 to 30 without a gap, yet the search compares
// the number in the row and not its position. Service 15 is "Call_When_Hw_Int" because its row
// says 15, and it would still be found if a row above it were removed.
constexpr vxd_service vpicd_services[]{
    {0, "Get_Version"},               {1, "Virtualize_IRQ"},            {2, "Set_Int_Request"},
    {3, "Clear_Int_Request"},         {4, "Phys_EOI"},                  {5, "Get_Complete_Status"},
    {6, "Get_Status"},                {7, "Test_Phys_Request"},         {8, "Physically_Mask"},
    {9, "Physically_Unmask"},         {10, "Set_Auto_Masking"},         {11, "Get_IRQ_Complete_Status"},
    {12, "Convert_Handle_To_IRQ"},    {13, "Convert_IRQ_To_Int"},       {14, "Convert_Int_To_IRQ"},
    {15, "Call_When_Hw_Int"},         {16, "Force_Default_Owner"},      {17, "Force_Default_Behavior"},
    {18, "Auto_Mask_At_Inst_Swap"},   {19, "Begin_Inst_Page_Swap"},     {20, "End_Inst_Page_Swap"},
    {21, "Virtual_EOI"},              {22, "Get_Virtualization_Count"}, {23, "Post_Sys_Critical_Init"},
    {24, "VM_SlavePIC_Mask_Change"},  {25, "Clear_IR_Bits"},            {26, "Get_Level_Mask"},
    {27, "Set_Level_Mask"},           {28, "Set_Irql_Mask"},            {29, "Set_Channel_Irql"},
    {30, "Prepare_For_Shutdown"},
};

// Belongs to device 0x0004 and ends at service 33. For 34 the search finds no row that is large
// enough and stops at the end of the list, which is why find_number compares with the end before
// it reads a row.
constexpr vxd_service vdmad_services[]{
    {0, "Get_Version"},                 {1, "Virtualize_Channel"},          {2, "Get_Region_Info"},
    {3, "Set_Region_Info"},             {4, "Get_Virt_State"},              {5, "Set_Virt_State"},
    {6, "Set_Phys_State"},              {7, "Mask_Channel"},                {8, "UnMask_Channel"},
    {9, "Lock_DMA_Region"},             {10, "Unlock_DMA_Region"},          {11, "Scatter_Lock"},
    {12, "Scatter_Unlock"},             {13, "Reserve_Buffer_Space"},       {14, "Request_Buffer"},
    {15, "Release_Buffer"},             {16, "Copy_To_Buffer"},             {17, "Copy_From_Buffer"},
    {18, "Default_Handler"},            {19, "Disable_Translation"},        {20, "Enable_Translation"},
    {21, "Get_EISA_Adr_Mode"},          {22, "Set_EISA_Adr_Mode"},          {23, "Unlock_DMA_Region_No_Dirty"},
    {24, "Phys_Mask_Channel"},          {25, "Phys_Unmask_Channel"},        {26, "Unvirtualize_Channel"},
    {27, "Set_IO_Address"},             {28, "Get_Phys_Count"},             {29, "Get_Phys_Status"},
    {30, "Get_Max_Phys_Page"},          {31, "Set_Channel_Callbacks"},      {32, "Get_Virt_Count"},
    {33, "Set_Virt_Count"},
};

// Belongs to device 0x0005. "Update_System_Clock" is service 1 here, while the list of the VMM has
// the same name at 192. A service number therefore means nothing without its device, and the lists
// cannot be merged into one.
constexpr vxd_service vtd_services[]{
    {0, "Get_Version"},          {1, "Update_System_Clock"},  {2, "Get_Interrupt_Period"},
    {3, "Begin_Min_Int_Period"}, {4, "End_Min_Int_Period"},   {5, "Disable_Trapping"},
    {6, "Enable_Trapping"},      {7, "Get_Real_Time"},        {8, "Get_Date_And_Time"},
    {9, "Adjust_VM_Count"},      {10, "Delay"},
};

// Belongs to device 0x0006. The order that counts is that of the numbers, not of the names:
// "Xlat_API" at 6 stands before "Load_Client_Ptr" at 7. Sorting the rows by name would still
// compile, but the binary search would then miss services that are in the list.
constexpr vxd_service v86mmgr_services[]{
    {0, "Get_Version"},           {1, "Allocate_V86_Pages"},    {2, "Set_EMS_XMS_Limits"},
    {3, "Get_EMS_XMS_Limits"},    {4, "Set_Mapping_Info"},      {5, "Get_Mapping_Info"},
    {6, "Xlat_API"},              {7, "Load_Client_Ptr"},       {8, "Allocate_Buffer"},
    {9, "Free_Buffer"},           {10, "Get_Xlat_Buff_State"},  {11, "Set_Xlat_Buff_State"},
    {12, "Get_VM_Flat_Sel"},      {13, "Map_Pages"},            {14, "Free_Page_Map_Region"},
    {15, "_LocalGlobalReg"},      {16, "GetPgStatus"},          {17, "SetLocalA20"},
    {18, "ResetBasePages"},       {19, "SetAvailMapPgs"},       {20, "NoUMBInitCalls"},
    {21, "Get_EMS_XMS_Avail"},    {22, "Toggle_HMA"},           {23, "Dev_Init"},
    {24, "Alloc_UM_Page"},
};

// Belongs to device 0x0007 and has a gap, as nothing is listed for 1 to 5. A lookup of 3 lands on
// the row of 6, sees that the numbers differ and gives a null pointer. Taking the number as an
// index would wrongly give "Grow_File", the fourth row, so the gap needs no filler rows but does
// need the search.
constexpr vxd_service pageswap_services[]{
    {0, "Get_Version"},   {6, "Test_IO_Valid"}, {7, "Read_Or_Write"},
    {8, "Grow_File"},     {9, "Init_File"},
};

// Belongs to device 0x000a. The two columns are layout only: the array runs from left to right and
// then down, so 18 on the left is followed by 19 on the right. A new row has to keep the order in
// that reading direction.
constexpr vxd_service vdd_services[]{
    {0, "Get_Version"},                     {1, "PIF_State"},
    {2, "Get_GrabRtn"},                     {3, "Hide_Cursor"},
    {4, "Set_VMType"},                      {5, "Get_ModTime"},
    {6, "Set_HCurTrk"},                     {7, "Msg_ClrScrn"},
    {8, "Msg_ForColor"},                    {9, "Msg_BakColor"},
    {10, "Msg_TextOut"},                    {11, "Msg_SetCursPos"},
    {12, "Query_Access"},                   {13, "Check_Update_Soon"},
    {14, "Get_Mini_Dispatch_Table"},        {15, "Register_Virtual_Port"},
    {16, "Get_VM_Info"},                    {17, "Get_Special_VM_IDs"},
    {18, "Register_Extra_Screen_Selector"}, {19, "Takeover_VGA_Port"},
    {20, "Get_DISPLAYINFO"},                {21, "Do_Physical_IO"},
    {22, "Set_Sleep_Flag_Addr"},            {23, "EnableDevice"},
};

// Belongs to device 0x000b. The length of the array comes from its initializer, and the device
// entry takes it over from the array. A service 4 would be added behind the last row, with no
// count to change anywhere else.
constexpr vxd_service vsd_services[]{
    {0, "Get_Version"},   {1, "Bell"},          {2, "Sound_On"},
    {3, "TakeSoundPort"},
};

// Belongs to device 0x000c and covers 0 to 11. From 12 on the result is a null pointer instead of
// an empty string, so a caller has to test it before using it as text.
constexpr vxd_service vmd_services[]{
    {0, "Get_Version"},                    {1, "Set_Mouse_Type"},                 {2, "Get_Mouse_Owner"},
    {3, "Post_Pointer_Message"},           {4, "Set_Cursor_Proc"},                {5, "Call_Cursor_Proc"},
    {6, "Set_Mouse_Data"},                 {7, "Get_Mouse_Data"},                 {8, "Manipulate_Pointer_Message"},
    {9, "Set_Middle_Button"},              {10, "Enable_Disable_Mouse_Events"},   {11, "Post_Absolute_Pointer_Message"},
};

// Belongs to device 0x000d. Service numbers are written in decimal throughout these lists, whereas
// the device table uses hexadecimal. A service seen as 0x10 in code is the row 16 here,
// "Disable_Keyboard", and not the row 10, "Start_Paste".
constexpr vxd_service vkd_services[]{
    {0, "Get_Version"},            {1, "Define_Hot_Key"},         {2, "Remove_Hot_Key"},
    {3, "Local_Enable_Hot_Key"},   {4, "Local_Disable_Hot_Key"},  {5, "Reflect_Hot_Key"},
    {6, "Cancel_Hot_Key_State"},   {7, "Force_Keys"},             {8, "Get_Kbd_Owner"},
    {9, "Define_Paste_Mode"},      {10, "Start_Paste"},           {11, "Cancel_Paste"},
    {12, "Get_Msg_Key"},           {13, "Peek_Msg_Key"},          {14, "Flush_Msg_Key_Queue"},
    {15, "Enable_Keyboard"},       {16, "Disable_Keyboard"},      {17, "Get_Shift_State"},
    {18, "Filter_Keyboard_Input"}, {19, "Put_Byte"},              {20, "Set_Shift_State"},
};

// Belongs to device 0x000e. The next device, 0x000f, has a name but no list. Service 0 therefore
// gives "Get_Version" here and a null pointer there, although lookup_vxd succeeds for both.
constexpr vxd_service vcd_services[]{
    {0, "Get_Version"},                {1, "Set_Port_Global"},            {2, "Get_Focus"},
    {3, "Virtualize_Port"},            {4, "Acquire_Port"},               {5, "Free_Port"},
    {6, "Acquire_Port_Windows_Style"}, {7, "Free_Port_Windows_Style"},    {8, "Steal_Port_Windows_Style"},
    {9, "Find_COM_Index"},             {10, "Set_Port_Global_Special"},   {11, "Virtualize_Port_Dynamic"},
    {12, "Unvirtualize_Port_Dynamic"},
};

// Belongs to device 0x0010. "Set_Async_Time_Out" at 11 and "Signal_Semaphore_No_Switch" at 12 also
// occur in the list of the VMM, at 254 and 305. They are separate rows, and a change to one does
// not reach the other.
constexpr vxd_service ios_services[]{
    {0, "Get_Version"},                 {1, "Register_Device"},             {2, "Find_Int13_Drive"},
    {3, "Get_Device_List"},             {4, "SendCommand"},                 {5, "Command_Complete"},
    {6, "Synchronous_Command"},         {7, "Register"},                    {8, "Requestor_Service"},
    {9, "Exclusive_Access"},            {10, "Send_Next_Command"},          {11, "Set_Async_Time_Out"},
    {12, "Signal_Semaphore_No_Switch"}, {13, "IOSIdleStatus"},              {14, "IOSMapIORSToI24"},
    {15, "IOSMapIORSToI21"},            {16, "PrintLog"},
};

// Belongs to device 0x0011. For service 7 the first row that is not below 7 is the row of 7
// itself, so the numbers agree and the result is "Get_FP_Instruction_Size". For 9 there is no such
// row, and the result is a null pointer.
constexpr vxd_service vmcpd_services[]{
    {0, "Get_Version"},             {1, "Get_Virt_State"},          {2, "Set_Virt_State"},
    {3, "Get_CR0_State"},           {4, "Set_CR0_State"},           {5, "Get_Thread_State"},
    {6, "Set_Thread_State"},        {7, "Get_FP_Instruction_Size"}, {8, "Set_Thread_Precision"},
};

// Belongs to device 0x0012. Nothing is listed for device 0x0013, so a lookup of that number
// already ends in lookup_vxd, and there is no entry with which a service could be asked for.
constexpr vxd_service ebios_services[]{
    {0, "Get_Version"},    {1, "Get_Unused_Mem"},
};

// Belongs to device 0x0014. "Register2" at 5 and "Enum2" at 7 have numbers of their own and stand
// apart from "Register" at 1 and "Enum" at 3. Moving them next to their namesakes would break the
// ascending order.
constexpr vxd_service vnetbios_services[]{
    {0, "Get_Version"}, {1, "Register"},    {2, "Submit"},
    {3, "Enum"},        {4, "Deregister"},  {5, "Register2"},
    {6, "Map"},         {7, "Enum2"},
};

// Belongs to device 0x0015. "LocalGlobalReg" at 11 has no leading underscore, while the V86MMGR
// list spells it "_LocalGlobalReg" and has it at 15. The underscore is part of the stored text and
// is returned as it stands, so a comparison of names has to expect both forms.
constexpr vxd_service dosmgr_services[]{
    {0, "Get_Version"},                {1, "Set_Exec_VM_Data"},           {2, "Copy_VM_Drive_State"},
    {3, "Execute_VM"},                 {4, "Get_IndosPtr"},               {5, "Add_Device"},
    {6, "Remove_Device"},              {7, "Instance_Device"},            {8, "Get_DOS_Crit_Status"},
    {9, "Enable_Indos_Polling"},       {10, "BackFill_Allowed"},          {11, "LocalGlobalReg"},
    {12, "Init_UMB_Area"},             {13, "Begin_V86_App"},             {14, "End_V86_App"},
    {15, "Alloc_Local_Sys_VM_Mem"},    {16, "Grow_CDSs"},                 {17, "Translate_Server_DOS_Call"},
    {18, "MMGR_PSP_Change_Notifier"},
};

// Belongs to device 0x0017 and ends at 27. The spelling varies within the list, from "Get_Version"
// with an underscore to "GetVMInfo" without one. The lookup does not even this out, so text that
// is compared with a result must use the spelling of the row.
constexpr vxd_service shell_services[]{
    {0, "Get_Version"},             {1, "Resolve_Contention"},      {2, "Event"},
    {3, "SYSMODAL_Message"},        {4, "Message"},                 {5, "GetVMInfo"},
    {6, "PostMessage"},             {7, "WinExec"},                 {8, "CallDll"},
    {9, "OpenClipboard"},           {10, "SetClipboardData"},       {11, "GetClipboardData"},
    {12, "CloseClipboard"},         {13, "Install_Taskman_Hooks"},  {14, "Hook_Properties"},
    {15, "Unhook_Properties"},      {16, "OEMKeyScan"},             {17, "Update_User_Activity"},
    {18, "UnhookSystemBroadcast"},  {19, "LocalAllocEx"},           {20, "LocalFree"},
    {21, "LoadLibrary"},            {22, "FreeLibrary"},            {23, "GetProcAddress"},
    {24, "CallDll"},                {25, "SuggestSingleMSDOSMode"}, {26, "CheckHotkeyAllowed"},
    {27, "GetDOSAppInfo"},
};

// Belongs to device 0x0018. It covers the same range, 0 to 3, as the list of the VSD, but 3 is
// "Check_Idle" here and "TakeSoundPort" there. Attaching the wrong list to a device would thus go
// unnoticed by the lookup and show up as wrong names.
constexpr vxd_service vmpool_services[]{
    {0, "Get_Version"},     {1, "Enable_Disable"},  {2, "Reset_Detection"},
    {3, "Check_Idle"},
};

// Belongs to device 0x001a. The numbers 0x001b to 0x001f have no device row: a search for one of
// them lands on 0x0020, the next larger number, and is turned down because the numbers differ.
constexpr vxd_service dosnet_services[]{
    {0, "Get_Version"},        {1, "Send_FILESYSCHANGE"}, {2, "Do_PSP_Adjust"},
};

// Belongs to device 0x0020. Removing a row from the middle, say 2, would leave a valid ascending
// list in which just that service is unknown. Changing a number in place is different, as it can
// put the row out of order and hide others from the search.
constexpr vxd_service int13_services[]{
    {0, "Get_Version"},        {1, "Device_Registered"},  {2, "Translate_VM_Int"},
    {3, "Hooking_BIOS_Int"},   {4, "Unhooking_BIOS_Int"},
};

// Belongs to device 0x0021. It shares names with the list of PAGESWAP but not its numbering:
// "Test_IO_Valid" is 6 in both, while "Read_Or_Write" is 4 here and 7 there, "Grow_File" 3 and 8,
// and "Init_File" 1 and 9. One list cannot stand in for the other.
constexpr vxd_service pagefile_services[]{
    {0, "Get_Version"},        {1, "Init_File"},          {2, "Clean_Up"},
    {3, "Grow_File"},          {4, "Read_Or_Write"},      {5, "Cancel"},
    {6, "Test_IO_Valid"},      {7, "Get_Size_Info"},      {8, "Set_Async_Manager"},
    {9, "Call_Async_Manager"},
};

// Belongs to device 0x0026. Service 13 is the last row and is still found, because the search only
// reports the end when all rows have smaller numbers. Service 14 is the first for which that is
// so.
constexpr vxd_service vpowerd_services[]{
    {0, "Get_Version"},                  {1, "Get_APM_BIOS_Version"},         {2, "Get_Power_Management_Level"},
    {3, "Set_Power_Management_Level"},   {4, "Set_Device_Power_State"},       {5, "Set_System_Power_State"},
    {6, "Restore_Power_On_Defaults"},    {7, "Get_Power_Status"},             {8, "Get_Power_State"},
    {9, "OEM_APM_Function"},             {10, "Register_Power_Handler"},      {11, "Deregister_Power_Handler"},
    {12, "W32_Get_System_Power_Status"}, {13, "W32_Set_System_Power_State"},
};

// Belongs to device 0x0027. The names from 7 to 14 begin with "PELDR_", but those at 16 and 17
// with "_PELDR_". Code that groups services by the start of their names would have to allow for
// both.
constexpr vxd_service vxdldr_services[]{
    {0, "Get_Version"},              {1, "LoadDevice"},               {2, "UnloadDevice"},
    {3, "DevInitSucceeded"},         {4, "DevInitFailed"},            {5, "GetDeviceList"},
    {6, "UnloadMe"},                 {7, "PELDR_LoadModule"},         {8, "PELDR_GetModuleHandle"},
    {9, "PELDR_GetModuleUsage"},     {10, "PELDR_GetEntryPoint"},     {11, "PELDR_GetProcAddress"},
    {12, "PELDR_AddExportTable"},    {13, "PELDR_RemoveExportTable"}, {14, "PELDR_FreeModule"},
    {15, "Notify"},                  {16, "_PELDR_InitCompleted"},    {17, "_PELDR_LoadModuleEx"},
};

// Belongs to device 0x0028. Unlike the names in most lists, these already carry a prefix, "Ndis",
// apart from "C_MapPhysToLinear" at 70 and "C_HeapFree" at 71. Text that puts the device name in
// front of the service name repeats it here. Service 0 is "NdisGetVersion", so a test for the text
// "Get_Version" does not find it.
constexpr vxd_service ndis_services[]{
    {0, "NdisGetVersion"},                {1, "NdisAllocateSpinLock"},          {2, "NdisFreeSpinLock"},
    {3, "NdisAcquireSpinLock"},           {4, "NdisReleaseSpinLock"},           {5, "NdisOpenConfiguration"},
    {6, "NdisReadConfiguration"},         {7, "NdisCloseConfiguration"},        {8, "NdisReadEisaSlotInformation"},
    {9, "NdisReadMcaPosInformation"},     {10, "NdisAllocateMemory"},           {11, "NdisFreeMemory"},
    {12, "NdisSetTimer"},                 {13, "NdisCancelTimer"},              {14, "NdisStallExecution"},
    {15, "NdisInitializeInterrupt"},      {16, "NdisRemoveInterrupt"},          {17, "NdisSynchronizeWithInterrupt"},
    {18, "NdisOpenFile"},                 {19, "NdisMapFile"},                  {20, "NdisUnmapFile"},
    {21, "NdisCloseFile"},                {22, "NdisAllocatePacketPool"},       {23, "NdisFreePacketPool"},
    {24, "NdisAllocatePacket"},           {25, "NdisReinitializePacket"},       {26, "NdisFreePacket"},
    {27, "NdisQueryPacket"},              {28, "NdisAllocateBufferPool"},       {29, "NdisFreeBufferPool"},
    {30, "NdisAllocateBuffer"},           {31, "NdisCopyBuffer"},               {32, "NdisFreeBuffer"},
    {33, "NdisQueryBuffer"},              {34, "NdisGetBufferPhysicalAddress"}, {35, "NdisChainBufferAtFront"},
    {36, "NdisChainBufferAtBack"},        {37, "NdisUnchainBufferAtFront"},     {38, "NdisUnchainBufferAtBack"},
    {39, "NdisGetNextBuffer"},            {40, "NdisCopyFromPacketToPacket"},   {41, "NdisRegisterProtocol"},
    {42, "NdisDeregisterProtocol"},       {43, "NdisOpenAdapter"},              {44, "NdisCloseAdapter"},
    {45, "NdisSend"},                     {46, "NdisTransferData"},             {47, "NdisReset"},
    {48, "NdisRequest"},                  {49, "NdisInitializeWrapper"},        {50, "NdisTerminateWrapper"},
    {51, "NdisRegisterMac"},              {52, "NdisDeregisterMac"},            {53, "NdisRegisterAdapter"},
    {54, "NdisDeregisterAdapter"},        {55, "NdisCompleteOpenAdapter"},      {56, "NdisCompleteCloseAdapter"},
    {57, "NdisCompleteSend"},             {58, "NdisCompleteTransferData"},     {59, "NdisCompleteReset"},
    {60, "NdisCompleteRequest"},          {61, "NdisIndicateReceive"},          {62, "NdisIndicateReceiveComplete"},
    {63, "NdisIndicateStatus"},           {64, "NdisIndicateStatusComplete"},   {65, "NdisCompleteQueryStatistics"},
    {66, "NdisEqualString"},              {67, "NdisNetAddressStringToBinary"}, {68, "NdisReadNetworkAddress"},
    {69, "NdisWriteErrorLogEntry"},       {70, "C_MapPhysToLinear"},            {71, "C_HeapFree"},
    {72, "NdisAllocateSharedMemory"},     {73, "NdisFreeSharedMemory"},
};

// Belongs to device 0x002a. In a list that starts at 0 and has no gap, the last number is one less
// than the number of rows: 29 rows end with 28. This is a quick check after an edit, as a lost or
// doubled row upsets it.
constexpr vxd_service vwin32_services[]{
    {0, "Get_Version"},              {1, "DIOCCompletionRoutine"},    {2, "QueueUserApc"},
    {3, "Get_Thread_Context"},       {4, "Set_Thread_Context"},       {5, "CopyMem"},
    {6, "BlockForTermination"},      {7, "Emulate_Npx"},              {8, "CheckDelayedNpxTrap"},
    {9, "EnterCrstR0"},              {10, "LeaveCrstR0"},             {11, "FaultPopup"},
    {12, "GetContextHandle"},        {13, "GetCurrentProcessHandle"}, {14, "SetWin32Event"},
    {15, "PulseWin32Event"},         {16, "ResetWin32Event"},         {17, "WaitSingleObject"},
    {18, "WaitMultipleObjects"},     {19, "CreateRing0Thread"},       {20, "CloseVxDHandle"},
    {21, "ActiveTimeBiasSet"},       {22, "GetCurrentDirectory"},     {23, "BlueScreenPopup"},
    {24, "TerminateApp"},            {25, "QueueKernelAPC"},          {26, "SysErrorBox"},
    {27, "IsClientWin32"},           {28, "IFSRIPWhenLev2Taken"},
};

// Belongs to device 0x002b. "Acquire_Port" is service 2 here and service 4 in the list of the VCD,
// device 0x000e. Both devices have to be told apart by the entry that is passed to
// lookup_vxd_service, because the returned name is the same.
constexpr vxd_service vcomm_services[]{
    {0, "Get_Version"},             {1, "Register_Port_Driver"},    {2, "Acquire_Port"},
    {3, "Release_Port"},            {4, "OpenComm"},                {5, "SetCommState"},
    {6, "GetCommState"},            {7, "SetupComm"},               {8, "TransmitCommChar"},
    {9, "CloseComm"},               {10, "GetCommQueueStatus"},     {11, "ClearCommError"},
    {12, "GetModemStatus"},         {13, "GetCommProperties"},      {14, "EscapeCommFunction"},
    {15, "PurgeComm"},              {16, "SetCommEventMask"},       {17, "GetCommEventMask"},
    {18, "WriteComm"},              {19, "ReadComm"},               {20, "EnableCommNotification"},
    {21, "GetLastError"},           {22, "Steal_Port"},             {23, "SetReadCallBack"},
    {24, "SetWriteCallBack"},       {25, "GetSetCommTimeouts"},     {26, "SetWriteRequest"},
    {27, "SetReadRequest"},         {28, "Dequeue_Request"},        {29, "Dequeue_Request"},
    {30, "Enumerate_DevNodes"},     {31, "Map_Win32DCB_To_Ring0"},  {32, "Map_Ring0DCB_To_Win32"},
    {33, "Get_Contention_Handler"}, {34, "Map_Name_To_Resource"},
};

// Belongs to device 0x0033 and runs from 0 to 90. Each number may appear once: if one stood in two
// rows, the search would stop at the upper row and the lower one could not be reached, with no
// error to point it out. A service 91 belongs behind the last row.
constexpr vxd_service configmg_services[]{
    {0, "Get_Version"},                      {1, "Initialize"},
    {2, "Locate_DevNode"},                   {3, "Get_Parent"},
    {4, "Get_Child"},                        {5, "Get_Sibling"},
    {6, "Get_Device_ID_Size"},               {7, "Get_Device_ID"},
    {8, "Get_Depth"},                        {9, "Get_Private_DWord"},
    {10, "Set_Private_DWord"},               {11, "Create_DevNode"},
    {12, "Query_Remove_SubTree"},            {13, "Remove_SubTree"},
    {14, "Register_Device_Driver"},          {15, "Register_Enumerator"},
    {16, "Register_Arbitrator"},             {17, "Deregister_Arbitrator"},
    {18, "Query_Arbitrator_Free_Size"},      {19, "Query_Arbitrator_Free_Data"},
    {20, "Sort_NodeList"},                   {21, "Yield"},
    {22, "Lock"},                            {23, "Unlock"},
    {24, "Add_Empty_Log_Conf"},              {25, "Free_Log_Conf"},
    {26, "Get_First_Log_Conf"},              {27, "Get_Next_Log_Conf"},
    {28, "Add_Res_Des"},                     {29, "Modify_Res_Des"},
    {30, "Free_Res_Des"},                    {31, "Get_Next_Res_Des"},
    {32, "Get_Performance_Info"},            {33, "Get_Res_Des_Data_Size"},
    {34, "Get_Res_Des_Data"},                {35, "Process_Events_Now"},
    {36, "Create_Range_List"},               {37, "Add_Range"},
    {38, "Delete_Range"},                    {39, "Test_Range_Available"},
    {40, "Dup_Range_List"},                  {41, "Free_Range_List"},
    {42, "Invert_Range_List"},               {43, "Intersect_Range_List"},
    {44, "First_Range"},                     {45, "Next_Range"},
    {46, "Dump_Range_List"},                 {47, "Load_DLVxDs"},
    {48, "Get_DDBs"},                        {49, "Get_CRC_CheckSum"},
    {50, "Register_DevLoader"},              {51, "Reenumerate_DevNode"},
    {52, "Setup_DevNode"},                   {53, "Reset_Children_Marks"},
    {54, "Get_DevNode_Status"},              {55, "Remove_Unmarked_Children"},
    {56, "ISAPNP_To_CM"},                    {57, "CallBack_Device_Driver"},
    {58, "CallBack_Enumerator"},             {59, "Get_Alloc_Log_Conf"},
    {60, "Get_DevNode_Key_Size"},            {61, "Get_DevNode_Key"},
    {62, "Read_Registry_Value"},             {63, "Write_Registry_Value"},
    {64, "Disable_DevNode"},                 {65, "Enable_DevNode"},
    {66, "Move_DevNode"},                    {67, "Set_Bus_Info"},
    {68, "Get_Bus_Info"},                    {69, "Set_HW_Prof"},
    {70, "Recompute_HW_Prof"},               {71, "Query_Change_HW_Prof"},
    {72, "Get_Device_Driver_Private_DWord"}, {73, "Set_Device_Driver_Private_DWord"},
    {74, "Get_HW_Prof_Flags"},               {75, "Set_HW_Prof_Flags"},
    {76, "Read_Registry_Log_Confs"},         {77, "Run_Detection"},
    {78, "Call_At_Appy_Time"},               {79, "Fail_Change_HW_Prof"},
    {80, "Set_Private_Problem"},             {81, "Debug_DevNode"},
    {82, "Get_Hardware_Profile_Info"},       {83, "Register_Enumerator_Function"},
    {84, "Call_Enumerator_Function"},        {85, "Add_ID"},
    {86, "Find_Range"},                      {87, "Get_Global_State"},
    {88, "Broadcast_Device_Change_Message"}, {89, "Call_DevNode_Handler"},
    {90, "Remove_Reinsert_All"},
};

// Belongs to device 0x0034, which is a different device from CONFIGMG at 0x0033 in spite of the
// similar names. Service 0 is spelled "GetVersion" here and "Get_Version" there, so the spelling
// cannot be carried over from one list to the other.
constexpr vxd_service cm_services[]{
    {0, "GetVersion"},           {1, "GetConfig"},            {2, "LockConfig"},
    {3, "UnlockConfig"},         {4, "CME_QueryResources"},   {5, "CME_AllocResources"},
    {6, "CME_DeallocResources"},
};

// Belongs to device 0x0036; 0x0035 has no row. The capital in "UnLock_NEC" at 2 is kept as stored,
// and a comparison that minds case must spell it the same way.
constexpr vxd_service vfbackup_services[]{
    {0, "Get_Version"},    {1, "Lock_NEC"},       {2, "UnLock_NEC"},
    {3, "Register_NEC"},   {4, "Register_VFD"},   {5, "Lock_All_Ports"},
};

// Belongs to device 0x0037. The numbers stay below ten, where decimal and hexadecimal look alike.
// A further service that appears as 0x0A in code is 10, and would follow "RegisterSK" at 9.
constexpr vxd_service vmini_services[]{
    {0, "Get_Version"},    {1, "Update"},         {2, "Status"},
    {3, "DisplayError"},   {4, "SetTimeStamp"},   {5, "Siren"},
    {6, "RegisterAccess"}, {7, "GetData"},        {8, "ShutDownItem"},
    {9, "RegisterSK"},
};

// Belongs to device 0x0038. With two rows, service 1 gives "Launch_ConApp_Inherited" and anything
// above it a null pointer. A short list is searched in the same way as a long one and needs no
// special case.
constexpr vxd_service vcond_services[]{
    {0, "Get_Version"},             {1, "Launch_ConApp_Inherited"},
};

// Belongs to device 0x003e. "Deregister" is service 2 here, 4 in the list of VNETBIOS and 15 in
// that of VCACHE, so a common-looking name gives no hint of its number in another list.
constexpr vxd_service wsock_services[]{
    {0, "Get_Version"},     {1, "Register"},        {2, "Deregister"},
    {3, "SignalNotify"},    {4, "SignalAllNotify"},
};

// Belongs to device 0x0040 and, with 117 rows, is the longest list after that of the VMM. The
// binary search settles a number in about seven comparisons. The order is numeric, so 99 is
// followed by 100; a tool that sorts the lines as text would put 100 before 11 and spoil it.
constexpr vxd_service ifsmgr_services[]{
    {0, "Get_Version"},                   {1, "RegisterMount"},                 {2, "RegisterNet"},
    {3, "RegisterMailSlot"},              {4, "Attach"},                        {5, "Detach"},
    {6, "Get_NetTime"},                   {7, "Get_DOSTime"},                   {8, "SetupConnection"},
    {9, "DerefConnection"},               {10, "ServerDOSCall"},                {11, "CompleteAsync"},
    {12, "RegisterHeap"},                 {13, "GetHeap"},                      {14, "RetHeap"},
    {15, "CheckHeap"},                    {16, "CheckHeapItem"},                {17, "FillHeapSpare"},
    {18, "Block"},                        {19, "Wakeup"},                       {20, "Yield"},
    {21, "SchedEvent"},                   {22, "QueueEvent"},                   {23, "KillEvent"},
    {24, "FreeIOReq"},                    {25, "MakeMailSlot"},                 {26, "DeleteMailSlot"},
    {27, "WriteMailSlot"},                {28, "PopUp"},                        {29, "printf"},
    {30, "AssertFailed"},                 {31, "LogEntry"},                     {32, "DebugMenu"},
    {33, "DebugVars"},                    {34, "GetDebugString"},               {35, "GetDebugHexNum"},
    {36, "NetFunction"},                  {37, "DoDelAllUses"},                 {38, "SetErrString"},
    {39, "GetErrString"},                 {40, "SetReqHook"},                   {41, "SetPathHook"},
    {42, "UseAdd"},                       {43, "UseDel"},                       {44, "InitUseAdd"},
    {45, "ChangeDir"},                    {46, "DelAllUses"},                   {47, "CDROM_Attach"},
    {48, "CDROM_Detach"},                 {49, "Win32DupHandle"},               {50, "Ring0_FileIO"},
    {51, "Toggle_Extended_File_Handle"},  {52, "GetDrive_Info"},                {53, "Ring0GetDriveInfo"},
    {54, "BlockNoEvents"},                {55, "NetToDosTime"},                 {56, "DosToNetTime"},
    {57, "DosToWin32Time"},               {58, "Win32ToDosTime"},               {59, "NetToWin32Time"},
    {60, "Win32ToNetTime"},               {61, "MetaMatch"},                    {62, "TransMatch"},
    {63, "CallProvider"},                 {64, "UniToBCS"},                     {65, "UniToBCSPath"},
    {66, "BCSToUni"},                     {67, "UniToUpper"},                   {68, "UniCharToOEM"},
    {69, "CreateBasis"},                  {70, "MatchBasisName"},               {71, "AppendBasisTail"},
    {72, "FcbToShort"},                   {73, "ShortToFcb"},                   {74, "ParsePath"},
    {75, "Query_PhysLock"},               {76, "_VolFlush"},                    {77, "NotifyVolumeArrival"},
    {78, "NotifyVolumeRemoval"},          {79, "QueryVolumeRemoval"},           {80, "FSDUnmountCFSD"},
    {81, "GetConversionTablePtrs"},       {82, "CheckAccessConflict"},          {83, "LockFile"},
    {84, "UnlockFile"},                   {85, "RemoveLocks"},                  {86, "CheckLocks"},
    {87, "CountLocks"},                   {88, "ReassignLockFileInst"},         {89, "UnassignLockList"},
    {90, "MountChildVolume"},             {91, "UnmountChildVolume"},           {92, "SwapDrives"},
    {93, "FSDMapFHtoIOREQ"},              {94, "FSDParsePath"},                 {95, "FSDAttachSFT"},
    {96, "GetTimeZoneBias"},              {97, "PNPEvent"},                     {98, "RegisterCFSD"},
    {99, "Win32MapExtendedHandleToSFT"},  {100, "DbgSetFileHandleLimit"},       {101, "Win32MapSFTToExtendedHandle"},
    {102, "FSDGetCurrentDrive"},          {103, "InstallFileSystemApiHook"},    {104, "RemoveFileSystemApiHook"},
    {105, "RunScheduledEvents"},          {106, "CheckDelResource"},            {107, "Win32GetVMCurdir"},
    {108, "SetupFailedConnection"},       {109, "_GetMappedErr"},               {110, "ShortToLossyFcb"},
    {111, "GetLockState"},                {112, "BcsToBcs"},                    {113, "SetLoopback"},
    {114, "ClearLoopback"},               {115, "ParseOneElement"},             {116, "BcsToBcsUpper"},
};

// Belongs to device 0x0043. For a service above 2 the device is still known, so a caller can show
// the name "PCI" from the entry together with the bare number.
constexpr vxd_service pci_services[]{
    {0, "Get_Version"},  {1, "Read_Config"},  {2, "Write_Config"},
};

// Belongs to device 0x0048. The numbers 0x0044 to 0x0047 before it have no device row, and neither
// has 0x0049 after it, so they give a null pointer and not the nearest device.
constexpr vxd_service perf_services[]{
    {0, "Get_Version"},        {1, "Server_Register"},    {2, "Server_Deregister"},
    {3, "Server_Add_Stat"},    {4, "Server_Remove_Stat"},
};

// Belongs to device 0x004a. The names at 1 and 2 begin with the name of the device, while
// "Get_Version" at 0 does not. Whether a prefix is needed for display thus depends on the row and
// not on the list.
constexpr vxd_service mtrr_services[]{
    {0, "Get_Version"},                   {1, "MTRRSetPhysicalCacheTypeRange"}, {2, "MTRRIsPatSupported"},
};

// Belongs to device 0x004b. A list with one row differs from no list at all: service 0 has a name
// here, while for ACPI at 0x004c the same lookup gives a null pointer.
constexpr vxd_service ntkern_services[]{{0, "Get_Version"}};

// Belongs to device 0x011f, far above the device before it, 0x004e. The distance costs no memory,
// because the device table holds rows to search and not a slot for each number.
constexpr vxd_service vflatd_services[]{{0, "Get_Version"}};

// Belongs to device 0x0449. The outer braces make an array and the inner ones its single row,
// which gives the device entry something to refer to as a range. Further rows go between the outer
// braces.
constexpr vxd_service vjoyd_services[]{{0, "Get_Version"}};

// Belongs to device 0x044a. Service 0 is "Register_Device_Driver" and not a version query, so code
// must not assume that 0 asks for the version on every device. The names of the environment
// services, such as "GetEnvironmentString" at 3, have no underscores, unlike the first name.
constexpr vxd_service mmdevldr_services[]{
    {0, "Register_Device_Driver"},  {1, "SetDevicePresence"},       {2, "SetEnvironmentString"},
    {3, "GetEnvironmentString"},    {4, "RemoveEnvironmentString"}, {5, "AddEnvironmentString"},
};

// Belongs to device 0x0480. Services other than 0 give a null pointer, which says that no name is
// listed here and not that the device lacks such a service.
constexpr vxd_service vnetsup_services[]{{0, "Get_Version"}};

// Belongs to device 0x0481. "MakeMailSlot" and "DeleteMailSlot" are 2 and 3 here but 25 and 26 in
// the list of IFSMGR, which is one more reason to resolve the device before the service.
constexpr vxd_service vredir_services[]{
    {0, "Get_Version"},    {1, "Register"},       {2, "MakeMailSlot"},
    {3, "DeleteMailSlot"}, {4, "ServerEnum"},
};

// Belongs to device 0x0483. Neither 0x0482 nor 0x0484 has a device row, so a number that is off by
// one is reported as unknown instead of being taken for this device.
constexpr vxd_service vshare_services[]{{0, "Get_Version"}};

// Belongs to device 0x0488. The two devices before it, 0x0486 and 0x0487, have names but no lists,
// so this is the first of four neighbouring devices whose services can be looked up.
constexpr vxd_service vtdi_services[]{{0, "Get_Version"}};

// Belongs to device 0x0489. Its content equals that of the lists next to it, but as an array of
// its own it can gain rows without giving them to the other devices.
constexpr vxd_service vip_services[]{{0, "Get_Version"}};

// Belongs to device 0x048a. A new service needs a row in this array alone; the device entry
// already refers to the array and takes its new length when compiled.
constexpr vxd_service mstcp_services[]{{0, "Get_Version"}};

// Belongs to device 0x048b and covers 0 to 24. Similar names sit close together, such as "Hold" at
// 7, "Unhold" at 8 and "TestHold" at 13, or "Lookup" at 23 and "UpdateLookup" at 24. A number
// entered wrongly by one would therefore give a believable but wrong name, which the lookup cannot
// notice.
constexpr vxd_service vcache_services[]{
    {0, "Get_Version"},        {1, "Register"},           {2, "GetSize"},
    {3, "CheckAvail"},         {4, "FindBlock"},          {5, "FreeBlock"},
    {6, "MakeMRU"},            {7, "Hold"},               {8, "Unhold"},
    {9, "Enum"},               {10, "TestHandle"},        {11, "VerifySums"},
    {12, "RecalcSums"},        {13, "TestHold"},          {14, "GetStats"},
    {15, "Deregister"},        {16, "AdjustMinimum"},     {17, "SwapBuffers"},
    {18, "RelinquishPage"},    {19, "UseThisPage"},       {20, "CreateLookupCache"},
    {21, "CloseLookupCache"},  {22, "DeleteLookupCache"}, {23, "Lookup"},
    {24, "UpdateLookup"},
};

// Belongs to device 0x097c, the highest number that has a list; the one device after it, 0x7a5f,
// has just a name. A list for a new device also needs a row in the device table below, at the
// place its number demands, or no lookup will reach it.
constexpr vxd_service pccard_services[]{
    {0, "Get_Version"},   {1, "Card_Services"},
};

// clang-format on

constexpr vxd_entry vxds[]{
    {0x0001, "VMM", vmm_services},
    {0x0002, "DEBUG", debug_services},
    {0x0003, "VPICD", vpicd_services},
    {0x0004, "VDMAD", vdmad_services},
    {0x0005, "VTD", vtd_services},
    {0x0006, "V86MMGR", v86mmgr_services},
    {0x0007, "PAGESWAP", pageswap_services},
    {0x0009, "REBOOT"},
    {0x000a, "VDD", vdd_services},
    {0x000b, "VSD", vsd_services},
    {0x000c, "VMD", vmd_services},
    {0x000d, "VKD", vkd_services},
    {0x000e, "VCD", vcd_services},
    {0x000f, "VPD"},
    {0x0010, "IOS", ios_services},
    {0x0011, "VMCPD", vmcpd_services},
    {0x0012, "EBIOS", ebios_services},
    {0x0014, "VNETBIOS", vnetbios_services},
    {0x0015, "DOSMGR", dosmgr_services},
    {0x0017, "SHELL", shell_services},
    {0x0018, "VMPOOL", vmpool_services},
    {0x001a, "DOSNET", dosnet_services},
    {0x0020, "INT13", int13_services},
    {0x0021, "PAGEFILE", pagefile_services},
    {0x0026, "VPOWERD", vpowerd_services},
    {0x0027, "VXDLDR", vxdldr_services},
    {0x0028, "NDIS", ndis_services},
    {0x002a, "VWIN32", vwin32_services},
    {0x002b, "VCOMM", vcomm_services},
    {0x002c, "SPOOLER"},
    {0x0031, "NETBEUI"},
    {0x0032, "VSERVER"},
    {0x0033, "CONFIGMG", configmg_services},
    {0x0034, "CM", cm_services},
    {0x0036, "VFBACKUP", vfbackup_services},
    {0x0037, "VMINI", vmini_services},
    {0x0038, "VCOND", vcond_services},
    {0x003d, "BIOS"},
    {0x003e, "WSOCK", wsock_services},
    {0x0040, "IFSMGR", ifsmgr_services},
    {0x0041, "VCDFSD"},
    {0x0043, "PCI", pci_services},
    {0x0048, "PERF", perf_services},
    {0x004a, "MTRR", mtrr_services},
    {0x004b, "NTKERN", ntkern_services},
    {0x004c, "ACPI"},
    {0x004e, "SMCLIB"},
    {0x011f, "VFLATD", vflatd_services},
    {0x0202, "SIWDEBUG"},
    {0x0449, "VJOYD", vjoyd_services},
    {0x044a, "MMDEVLDR", mmdevldr_services},
    {0x0480, "VNETSUP", vnetsup_services},
    {0x0481, "VREDIR", vredir_services},
    {0x0483, "VSHARE", vshare_services},
    {0x0486, "VFAT"},
    {0x0487, "NWLINK"},
    {0x0488, "VTDI", vtdi_services},
    {0x0489, "VIP", vip_services},
    {0x048a, "MSTCP", mstcp_services},
    {0x048b, "VCACHE", vcache_services},
    {0x048e, "NWREDIR"},
    {0x0491, "FILESEC"},
    {0x0492, "NWSERVER"},
    {0x0496, "NDIS2SUP"},
    {0x0497, "MSODISUP"},
    {0x0498, "SPLITTER"},
    {0x0499, "PPPMAC"},
    {0x049a, "VDHCP"},
    {0x049d, "LOGGER"},
    {0x097c, "PCCARD", pccard_services},
    {0x7a5f, "SIWVID"},
};

// One search serves devices and services alike, as all it asks of Row is a member called number.
// The result points into the table itself: nothing is copied or allocated, the caller must not
// free it, and it stays valid because the tables passed here are static.
template <class Row> const Row* find_number(std::span<const Row> rows, std::uint16_t number) {
    // The empty braces choose the default "less than" comparison, and the projection makes it look
    // at the number of a row instead of the row as a whole. The result is the first row whose
    // number is not below the one sought, which is correct only for ascending rows. An empty range
    // gives its end.
    const auto found = std::ranges::lower_bound(rows, number, {}, &Row::number);
    // The end has to be ruled out first, since it must not be dereferenced. The comparison then
    // rejects a neighbour: 402 in the list of the VMM lands on the row of 444 and gives a null
    // pointer. "&*" turns the iterator of the span, whose type the library chooses, into a plain
    // pointer.
    return found != rows.end() && found->number == number ? &*found : nullptr;
}

} // namespace

// The whole 16-bit range is accepted. For 0x0015 the result is the entry of "DOSMGR" with its
// list; 0x0008 lands on the row of 0x0009 and gives a null pointer. A found entry may still have
// no services, so success here does not promise a service name.
const vxd_entry* lookup_vxd(std::uint16_t number) {
    // The row type is spelled out because vxds is an array: the compiler does not deduce Row for a
    // span from an array, but with Row given it converts the array to the span.
    return find_number<vxd_entry>(vxds, number);
}

// The entry is taken by reference, so the result of lookup_vxd has to be tested for null before it
// is dereferenced for this call. With the entry of 0x0021, service 4 gives "Read_Or_Write"; with
// that of 0x0007 the same number gives a null pointer. The returned characters are string literals
// and may be kept without a copy.
const char* lookup_vxd_service(const vxd_entry& vxd, std::uint16_t number) {
    // Here the row type can be deduced, because the entry already holds its services as a span.
    // For a device without a list, such as 0x0009, the span is empty and the search returns a null
    // pointer without reading a row.
    const vxd_service* service = find_number(vxd.services, number);
    // The null pointer has to be caught before the name is read, and is passed on so that callers
    // see one sign for both cases, a device without a list and a number that its list does not
    // have.
    return service ? service->name : nullptr;
}

} // namespace zq
