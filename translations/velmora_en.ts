<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Command</name>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>打开一个现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>Close the active document
Close</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>Save the active document under a new file name
Save As</translation>
    </message>
    <message>
        <source>导出自定义注释(&amp;E)...</source>
        <translation>&amp;Export Custom Comments...</translation>
    </message>
    <message>
        <source>导出自定义注释
导出自定义注释</source>
        <translation>Export custom comments
Export Custom Comments</translation>
    </message>
    <message>
        <source>导入自定义注释(&amp;I)...</source>
        <translation>&amp;Import Custom Comments...</translation>
    </message>
    <message>
        <source>导入自定义注释
导入自定义注释</source>
        <translation>Import custom comments
Import Custom Comments</translation>
    </message>
    <message>
        <source>生成梯形图文件(&amp;L)...</source>
        <translation>Generate &amp;Ladder File...</translation>
    </message>
    <message>
        <source>保存为指令表文
保存为指令表文件</source>
        <translation>Save as an instruction list file
Save as Instruction List File</translation>
    </message>
    <message>
        <source>生成二进制文件(&amp;B)...</source>
        <translation>Generate &amp;Binary File...</translation>
    </message>
    <message>
        <source>编辑梯形图信息(&amp;M)</source>
        <translation>Edit Ladder Infor&amp;mation</translation>
    </message>
    <message>
        <source>生成旧梯形图文件(&amp;D)</source>
        <translation>Generate Ol&amp;d Ladder File</translation>
    </message>
    <message>
        <source>生成指令表(&amp;T)	Ctrl+M</source>
        <translation>Generate Instruction Lis&amp;t	Ctrl+M</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>Print the active document
Print</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>Display full pages
Print Preview</translation>
    </message>
    <message>
        <source>导出图片(&amp;G)...</source>
        <translation>Export Ima&amp;ge...</translation>
    </message>
    <message>
        <source>将梯形图按打印的页面导出为 PDF、SVG 或 PNG 文件
导出图片</source>
        <translation>Export the ladder as PDF, SVG or PNG files, page by page as printed
Export Image</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>Change the printer and printing options
Print Setup</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>撤消最后一步操作(Ctrl+Z)
撤消(Ctrl+Z)</source>
        <translation>Undo the last action (Ctrl+Z)
Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>重做(&amp;Y)	Ctrl+Y</source>
        <translation>R&amp;edo	Ctrl+Y</translation>
    </message>
    <message>
        <source>重做最后一步撤消的操作(Ctrl+Y)
重做(Ctrl+Y)</source>
        <translation>Redo the last undone action (Ctrl+Y)
Redo (Ctrl+Y)</translation>
    </message>
    <message>
        <source>多行选择(&amp;S)	Ctrl+B</source>
        <translation>&amp;Select Rows	Ctrl+B</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection and put it on the Clipboard
Cut</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection and put it on the Clipboard
Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert Clipboard contents
Paste</translation>
    </message>
    <message>
        <source>修改注释(&amp;M)	Ctrl+T</source>
        <translation>Edit Co&amp;mment	Ctrl+T</translation>
    </message>
    <message>
        <source>修改注释
修改注释</source>
        <translation>Edit comment
Edit Comment</translation>
    </message>
    <message>
        <source>插入行(&amp;I)	Insert</source>
        <translation>&amp;Insert Row	Insert</translation>
    </message>
    <message>
        <source>插入行
插入行</source>
        <translation>Insert row
Insert Row</translation>
    </message>
    <message>
        <source>删除行(&amp;D)	Ctrl+Del</source>
        <translation>&amp;Delete Row	Ctrl+Del</translation>
    </message>
    <message>
        <source>删除行
删除行</source>
        <translation>Delete row
Delete Row</translation>
    </message>
    <message>
        <source>转到行(&amp;G)	Ctrl+I</source>
        <translation>&amp;Go to Row	Ctrl+I</translation>
    </message>
    <message>
        <source>查找(&amp;F)	Ctrl+F</source>
        <translation>&amp;Find	Ctrl+F</translation>
    </message>
    <message>
        <source>查找(Ctrl+F)
查找(Ctrl+F)</source>
        <translation>Find (Ctrl+F)
Find (Ctrl+F)</translation>
    </message>
    <message>
        <source>替换(&amp;R)	Ctrl+H</source>
        <translation>&amp;Replace	Ctrl+H</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>转换(&amp;V)	F7</source>
        <translation>Con&amp;vert	F7</translation>
    </message>
    <message>
        <source>转换梯图(F7)
转换梯图(F7)</source>
        <translation>Convert the ladder (F7)
Convert Ladder (F7)</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>输出窗口(&amp;O)</source>
        <translation>&amp;Output Window</translation>
    </message>
    <message>
        <source>指令表窗口(&amp;I)</source>
        <translation>&amp;Instruction List Window</translation>
    </message>
    <message>
        <source>交叉引用(&amp;X)</source>
        <translation>&amp;Cross-Reference</translation>
    </message>
    <message>
        <source>显示或隐藏交叉引用窗口：梯图用到的地址及其每一处使用
交叉引用</source>
        <translation>Show or hide the cross-reference window: the addresses the ladder uses and each of their uses
Cross-Reference</translation>
    </message>
    <message>
        <source>显示符号注释(&amp;N)</source>
        <translation>Show Symbol Comme&amp;nts</translation>
    </message>
    <message>
        <source>在触点和线圈下显示其符号注释
显示符号注释</source>
        <translation>Show symbol comments below contacts and coils
Show Symbol Comments</translation>
    </message>
    <message>
        <source>放大(&amp;Z)	Ctrl++</source>
        <translation>&amp;Zoom In	Ctrl++</translation>
    </message>
    <message>
        <source>放大梯形图
放大(Ctrl++)</source>
        <translation>Enlarge the ladder
Zoom In (Ctrl++)</translation>
    </message>
    <message>
        <source>缩小(&amp;M)	Ctrl+-</source>
        <translation>Zoo&amp;m Out	Ctrl+-</translation>
    </message>
    <message>
        <source>缩小梯形图
缩小(Ctrl+-)</source>
        <translation>Reduce the ladder
Zoom Out (Ctrl+-)</translation>
    </message>
    <message>
        <source>实际大小(&amp;A)	Ctrl+0</source>
        <translation>&amp;Actual Size	Ctrl+0</translation>
    </message>
    <message>
        <source>按实际大小显示梯形图
实际大小(Ctrl+0)</source>
        <translation>Show the ladder at actual size
Actual Size (Ctrl+0)</translation>
    </message>
    <message>
        <source>适合宽度(&amp;W)</source>
        <translation>Fit &amp;Width</translation>
    </message>
    <message>
        <source>缩放梯形图，使其填满窗口的宽度
适合宽度</source>
        <translation>Zoom the ladder to fill the width of the window
Fit Width</translation>
    </message>
    <message>
        <source>开始/暂停(&amp;R)	F5</source>
        <translation>&amp;Run/Pause	F5</translation>
    </message>
    <message>
        <source>转换梯图并开始仿真，或暂停、继续仿真(F5)
开始/暂停仿真(F5)</source>
        <translation>Convert the ladder and start the simulation, or pause and resume it (F5)
Run/Pause (F5)</translation>
    </message>
    <message>
        <source>单步一拍(&amp;T)	F10</source>
        <translation>Step One &amp;Tick	F10</translation>
    </message>
    <message>
        <source>仿真运行一拍 (8 ms)(F10)
单步一拍(F10)</source>
        <translation>Run the simulation for one tick (8 ms) (F10)
Step Tick (F10)</translation>
    </message>
    <message>
        <source>单步一扫描(&amp;N)	F11</source>
        <translation>Step One Sca&amp;n	F11</translation>
    </message>
    <message>
        <source>仿真运行到第二级程序的扫描结束(F11)
单步一扫描(F11)</source>
        <translation>Run the simulation to the end of the level 2 scan (F11)
Step Scan (F11)</translation>
    </message>
    <message>
        <source>复位(&amp;E)	Ctrl+F5</source>
        <translation>R&amp;eset	Ctrl+F5</translation>
    </message>
    <message>
        <source>仿真复位到上电状态(Ctrl+F5)
复位(Ctrl+F5)</source>
        <translation>Reset the simulation to the power-on state (Ctrl+F5)
Reset (Ctrl+F5)</translation>
    </message>
    <message>
        <source>停止仿真(&amp;S)	Shift+F5</source>
        <translation>&amp;Stop Simulation	Shift+F5</translation>
    </message>
    <message>
        <source>停止仿真，回到编辑(Shift+F5)
停止仿真(Shift+F5)</source>
        <translation>Stop the simulation and return to editing (Shift+F5)
Stop (Shift+F5)</translation>
    </message>
    <message>
        <source>实时速度 1×(&amp;1)</source>
        <translation>Real-Time Speed &amp;1×</translation>
    </message>
    <message>
        <source>仿真按实际时间运行
1×</source>
        <translation>Run the simulation in real time
1×</translation>
    </message>
    <message>
        <source>十倍速度 10×(&amp;0)</source>
        <translation>Tenfold Speed 1&amp;0×</translation>
    </message>
    <message>
        <source>仿真按十倍实际时间运行
10×</source>
        <translation>Run the simulation at ten times real time
10×</translation>
    </message>
    <message>
        <source>最快速度(&amp;M)</source>
        <translation>&amp;Maximum Speed</translation>
    </message>
    <message>
        <source>仿真尽快运行
最快</source>
        <translation>Run the simulation as fast as possible
Maximum</translation>
    </message>
    <message>
        <source>监视窗口(&amp;W)</source>
        <translation>&amp;Watch Window</translation>
    </message>
    <message>
        <source>显示或隐藏监视窗口
监视窗口</source>
        <translation>Show or hide the watch window
Watch Window</translation>
    </message>
    <message>
        <source>新建窗口(&amp;N)</source>
        <translation>&amp;New Window</translation>
    </message>
    <message>
        <source>为活动文档打开另一个窗口
新建窗口</source>
        <translation>Open another window for the active document
New Window</translation>
    </message>
    <message>
        <source>层叠(&amp;C)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>排列窗口成相互重叠
层叠窗口</source>
        <translation>Arrange windows so they overlap
Cascade Windows</translation>
    </message>
    <message>
        <source>平铺(&amp;T)</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>排列窗口成互不重叠
平铺窗口</source>
        <translation>Arrange windows as non-overlapping tiles
Tile Windows</translation>
    </message>
    <message>
        <source>排列图标(&amp;A)</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>将图标排列在窗口底部
排列图标</source>
        <translation>Arrange icons at the bottom of the window
Arrange Icons</translation>
    </message>
    <message>
        <source>关于Velmora(&amp;A)...</source>
        <translation>&amp;About Velmora...</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Display program information, version number and copyright
About</translation>
    </message>
    <message>
        <source>常开触点(Ctrl+Q)
常开触点(Ctrl+Q)</source>
        <translation>Normally-open contact (Ctrl+Q)
Normally-Open Contact (Ctrl+Q)</translation>
    </message>
    <message>
        <source>常闭触点(Ctrl+W)
常闭触点(Ctrl+W)</source>
        <translation>Normally-closed contact (Ctrl+W)
Normally-Closed Contact (Ctrl+W)</translation>
    </message>
    <message>
        <source>水平导通线(Ctrl+G)
水平导通线(Ctrl+G)</source>
        <translation>Horizontal line (Ctrl+G)
Horizontal Line (Ctrl+G)</translation>
    </message>
    <message>
        <source>竖直导通线(Ctrl+D)
竖直导通线(Ctrl+D)</source>
        <translation>Vertical line (Ctrl+D)
Vertical Line (Ctrl+D)</translation>
    </message>
    <message>
        <source>删除节点(Del)
删除节点(Del)</source>
        <translation>Delete node (Del)
Delete Node (Del)</translation>
    </message>
    <message>
        <source>删除竖直导通线(Ctrl+Shift+D)
删除竖直导通线(Ctrl+Shift+D)</source>
        <translation>Delete vertical line (Ctrl+Shift+D)
Delete Vertical Line (Ctrl+Shift+D)</translation>
    </message>
    <message>
        <source>输出线圈(Ctrl+E)
输出线圈(Ctrl+E)</source>
        <translation>Output coil (Ctrl+E)
Output Coil (Ctrl+E)</translation>
    </message>
    <message>
        <source>输出线圈取反(Ctrl+R)
输出线圈取反(Ctrl+R)</source>
        <translation>Inverted output coil (Ctrl+R)
Inverted Coil (Ctrl+R)</translation>
    </message>
    <message>
        <source>功能指令(Ctrl+A)
功能指令(Ctrl+A)</source>
        <translation>Functional instruction (Ctrl+A)
Functional Instruction (Ctrl+A)</translation>
    </message>
    <message>
        <source>在交叉引用窗口中列出光标处地址的每一处使用
地址的使用(Ctrl+Shift+F)</source>
        <translation>List every use of the address at the cursor in the cross-reference window
Uses of Address (Ctrl+Shift+F)</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous pane
Previous Pane</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>仿真(&amp;S)</source>
        <translation>&amp;Simulation</translation>
    </message>
    <message>
        <source>窗口(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>常开触点</source>
        <translation>Normally-Open Contact</translation>
    </message>
    <message>
        <source>常闭触点</source>
        <translation>Normally-Closed Contact</translation>
    </message>
    <message>
        <source>水平导通线</source>
        <translation>Horizontal Line</translation>
    </message>
    <message>
        <source>竖直导通线</source>
        <translation>Vertical Line</translation>
    </message>
    <message>
        <source>删除节点</source>
        <translation>Delete Node</translation>
    </message>
    <message>
        <source>删除竖直导通线</source>
        <translation>Delete Vertical Line</translation>
    </message>
    <message>
        <source>输出线圈</source>
        <translation>Output Coil</translation>
    </message>
    <message>
        <source>输出线圈取反</source>
        <translation>Inverted Output Coil</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>修改注释(&amp;M)</source>
        <translation>Edit Co&amp;mment</translation>
    </message>
    <message>
        <source>基本指令(&amp;B)</source>
        <translation>&amp;Basic Instructions</translation>
    </message>
    <message>
        <source>功能指令(&amp;F)</source>
        <translation>&amp;Functional Instructions</translation>
    </message>
    <message>
        <source>梯图编辑器</source>
        <translation>Ladder Editor</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>运行测试脚本(&amp;J)...</source>
        <translation>Run Test Scri&amp;pt...</translation>
    </message>
    <message>
        <source>对梯图运行一个测试脚本 (.sim)，停在第一个不符合预期的时刻
运行测试脚本</source>
        <translation>Run a test script (.sim) against the ladder, stopping at the first tick where an expectation fails
Run test script</translation>
    </message>
    <message>
        <source>测试脚本 (*.sim)|*.sim|所有文件(*.*)|*.*||</source>
        <translation>Test scripts (*.sim)|*.sim|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>PLC梯图文件 (*.grp)|*.plf;*.grp|梯图二进制文件 (*.dat)|*.dat|指令表文件 (*.txt)|*.txt|备份文件 (*.bak)|*.bak|所有文件(*.*)|*.*||</source>
        <translation>PLC ladder files (*.grp)|*.plf;*.grp|Ladder binary files (*.dat)|*.dat|Instruction lists (*.txt)|*.txt|Backup files (*.bak)|*.bak|All files (*.*)|*.*||</translation>
    </message>
</context>
<context>
    <name>velmora</name>
    <message>
        <source>保存文件失败!</source>
        <translation>Failed to save the file!</translation>
    </message>
    <message>
        <source>打开文件失败!</source>
        <translation>Failed to open the file!</translation>
    </message>
    <message>
        <source>请键入一个整数。</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>“请填入一个正整数。”</source>
        <translation>Please enter a positive integer.</translation>
    </message>
    <message>
        <source>输入的文字中有无法保存的字符（只能使用GBK字符集中的字符）。</source>
        <translation>The text contains characters that cannot be saved (only characters of the GBK character set can be used).</translation>
    </message>
    <message>
        <source>PLCLad 文件 (*.grp)</source>
        <translation>PLCLad file (*.grp)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>梯图第%1行  错误代号 %2</source>
        <translation>Ladder row %1  error code %2</translation>
    </message>
    <message>
        <source>可用值: %1</source>
        <translation>Allowed values: %1</translation>
    </message>
    <message>
        <source>共替换 %1 处。</source>
        <translation>%1 occurrence(s) replaced.</translation>
    </message>
    <message>
        <source>“请填入一个在%1和%2之间的整数。”</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>“请填入不多于%1个的字符。”</source>
        <translation>Please enter no more than %1 characters.</translation>
    </message>
    <message>
        <source>将改动保存到 %1？</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>计数器号</source>
        <translation>Counter number</translation>
    </message>
    <message>
        <source>转台定位地址</source>
        <translation>Turntable position addr.</translation>
    </message>
    <message>
        <source>当前位置地址</source>
        <translation>Current position addr.</translation>
    </message>
    <message>
        <source>目标位置地址</source>
        <translation>Target position addr.</translation>
    </message>
    <message>
        <source>结果输出地址</source>
        <translation>Result output address</translation>
    </message>
    <message>
        <source>指定格式</source>
        <translation>Format designation</translation>
    </message>
    <message>
        <source>输入数据地址</source>
        <translation>Input data address</translation>
    </message>
    <message>
        <source>比较数据地址</source>
        <translation>Compare data address</translation>
    </message>
    <message>
        <source>传送字节数</source>
        <translation>Bytes to transfer</translation>
    </message>
    <message>
        <source>传送源地址</source>
        <translation>Source address</translation>
    </message>
    <message>
        <source>传送目的地址</source>
        <translation>Destination address</translation>
    </message>
    <message>
        <source>子程序号</source>
        <translation>Subprogram number</translation>
    </message>
    <message>
        <source>格式指定</source>
        <translation>Format designation</translation>
    </message>
    <message>
        <source>数据表容量存储地址</source>
        <translation>Table size address</translation>
    </message>
    <message>
        <source>数据表头地址</source>
        <translation>Table head address</translation>
    </message>
    <message>
        <source>检索地址</source>
        <translation>Search address</translation>
    </message>
    <message>
        <source>输入值</source>
        <translation>Input value</translation>
    </message>
    <message>
        <source>比较值地址</source>
        <translation>Compare value address</translation>
    </message>
    <message>
        <source>定时器号</source>
        <translation>Timer number</translation>
    </message>
    <message>
        <source>被加数地址</source>
        <translation>Augend address</translation>
    </message>
    <message>
        <source>加数地址或常数</source>
        <translation>Addend address or const.</translation>
    </message>
    <message>
        <source>被减数地址</source>
        <translation>Minuend address</translation>
    </message>
    <message>
        <source>减数地址或常数</source>
        <translation>Subtrahend addr. or const.</translation>
    </message>
    <message>
        <source>输入输出数据地址</source>
        <translation>In/out data address</translation>
    </message>
    <message>
        <source>表内号存储地址</source>
        <translation>Table index address</translation>
    </message>
    <message>
        <source>代码数据地址</source>
        <translation>Code data address</translation>
    </message>
    <message>
        <source>译码数据地址</source>
        <translation>Decode data address</translation>
    </message>
    <message>
        <source>译码结果地址</source>
        <translation>Decode result address</translation>
    </message>
    <message>
        <source>转换表数据容量</source>
        <translation>Conversion table size</translation>
    </message>
    <message>
        <source>转换输入数据地址</source>
        <translation>Conv. input data address</translation>
    </message>
    <message>
        <source>转换输出数据地址</source>
        <translation>Conv. output data address</translation>
    </message>
    <message>
        <source>上升沿号</source>
        <translation>Rising edge number</translation>
    </message>
    <message>
        <source>下降沿号</source>
        <translation>Falling edge number</translation>
    </message>
    <message>
        <source>地址A</source>
        <translation>Address A</translation>
    </message>
    <message>
        <source>常数或地址B</source>
        <translation>Constant or address B</translation>
    </message>
    <message>
        <source>地址C</source>
        <translation>Address C</translation>
    </message>
    <message>
        <source>地址B</source>
        <translation>Address B</translation>
    </message>
    <message>
        <source>目的标号</source>
        <translation>Target label</translation>
    </message>
    <message>
        <source>标号</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>复位地址</source>
        <translation>Reset address</translation>
    </message>
    <message>
        <source>置位地址</source>
        <translation>Set address</translation>
    </message>
    <message>
        <source>移位数据地址</source>
        <translation>Shift data address</translation>
    </message>
    <message>
        <source>转换表数据</source>
        <translation>Conversion table data</translation>
    </message>
    <message>
        <source>定时器精度</source>
        <translation>Timer resolution</translation>
    </message>
    <message>
        <source>设定值</source>
        <translation>Preset value</translation>
    </message>
    <message>
        <source>信号的组号</source>
        <translation>Signal group number</translation>
    </message>
    <message>
        <source>轴控制数据地区</source>
        <translation>Axis control data area</translation>
    </message>
    <message>
        <source>1001 继电器或者线圈的地址未设定</source>
        <translation>1001 Address of relay or coil is not set</translation>
    </message>
    <message>
        <source>1002 输入代码的功能指令不存在</source>
        <translation>1002 The functional instruction of the entered code does not exist</translation>
    </message>
    <message>
        <source>1003 功能指令COM/COME未正确使用</source>
        <translation>1003 Functional instruction COM/COME used incorrectly</translation>
    </message>
    <message>
        <source>1004 用户梯形图超出最大允许行数或者步数</source>
        <translation>1004 User ladder exceeds the maximum allowed number of rows or steps</translation>
    </message>
    <message>
        <source>1005 功能指令END1或END2未正确使用</source>
        <translation>1005 Functional instruction END1 or END2 used incorrectly</translation>
    </message>
    <message>
        <source>1006 网络中存在非法的输出</source>
        <translation>1006 Illegal output in the network</translation>
    </message>
    <message>
        <source>1007 硬件故障或者系统中断错误导致PLC无法通信</source>
        <translation>1007 PLC cannot communicate due to a hardware fault or system interrupt error</translation>
    </message>
    <message>
        <source>1008 功能指令未正确连接</source>
        <translation>1008 Functional instruction not connected correctly</translation>
    </message>
    <message>
        <source>1009 网络水平线未连上</source>
        <translation>1009 Horizontal line of the network is not connected</translation>
    </message>
    <message>
        <source>1010 在编辑梯形图时断电导致在编辑的网络丢失</source>
        <translation>1010 Network being edited lost due to power failure while editing the ladder</translation>
    </message>
    <message>
        <source>1011 地址数据未正确输入</source>
        <translation>1011 Address data not entered correctly</translation>
    </message>
    <message>
        <source>1012 输入符号未定义或者输入地址超出范围</source>
        <translation>1012 Entered symbol undefined or entered address out of range</translation>
    </message>
    <message>
        <source>1013 指定了非法字符</source>
        <translation>1013 Illegal character specified</translation>
    </message>
    <message>
        <source>1014 CTR地址重复</source>
        <translation>1014 Duplicate CTR address</translation>
    </message>
    <message>
        <source>1015 功能指令JMP/LBL未正确处理或者超出容量</source>
        <translation>1015 Functional instruction JMP/LBL handled incorrectly or capacity exceeded</translation>
    </message>
    <message>
        <source>1016 网络结构不完整</source>
        <translation>1016 Incomplete network structure</translation>
    </message>
    <message>
        <source>1017 出现当前不支持的网络结构</source>
        <translation>1017 Network structure not supported at present</translation>
    </message>
    <message>
        <source>1018 网络出现悬空节点</source>
        <translation>1018 Network has a dangling node</translation>
    </message>
    <message>
        <source>1019 TMR地址重复</source>
        <translation>1019 Duplicate TMR address</translation>
    </message>
    <message>
        <source>1020 功能指令中缺少参数</source>
        <translation>1020 Parameter missing in functional instruction</translation>
    </message>
    <message>
        <source>1021 PLC执行超时,系统自动停止PLC</source>
        <translation>1021 PLC execution timed out, the system stopped the PLC</translation>
    </message>
    <message>
        <source>1022 请输入功能指令名</source>
        <translation>1022 Please enter a functional instruction name</translation>
    </message>
    <message>
        <source>1023 存在有不必要的继电器或线圈</source>
        <translation>1023 Unnecessary relay or coil present</translation>
    </message>
    <message>
        <source>1024 并联支路未接回或只有连接线</source>
        <translation>1024 Parallel branch not joined back or consists only of connecting lines</translation>
    </message>
    <message>
        <source>1025 功能指令未正确输出</source>
        <translation>1025 Functional instruction output incorrectly</translation>
    </message>
    <message>
        <source>1026 网络连接行数超出支持范围</source>
        <translation>1026 Number of connected network rows exceeds the supported range</translation>
    </message>
    <message>
        <source>1027 同一输出地址被重复使用</source>
        <translation>1027 Same output address used more than once</translation>
    </message>
    <message>
        <source>1030 网络中有不正确的垂直线</source>
        <translation>1030 Incorrect vertical line in the network</translation>
    </message>
    <message>
        <source>1031 用户数据区已满,请减少COD指令数据表容量</source>
        <translation>1031 User data area full, please reduce the COD instruction data table size</translation>
    </message>
    <message>
        <source>1032 梯形图的第一级太大,不能及时执行完毕</source>
        <translation>1032 Level 1 of the ladder is too large to finish executing in time</translation>
    </message>
    <message>
        <source>1033 SFT指令超出最大允许使用数</source>
        <translation>1033 SFT instructions exceed the maximum allowed number</translation>
    </message>
    <message>
        <source>1034 功能指令DIFU/DIFD未正确使用</source>
        <translation>1034 Functional instruction DIFU/DIFD used incorrectly</translation>
    </message>
    <message>
        <source>1039 指令或网络不在可执行范围内</source>
        <translation>1039 Instruction or network outside the executable range</translation>
    </message>
    <message>
        <source>1040 功能指令CALL/SP/SPE未正确使用</source>
        <translation>1040 Functional instruction CALL/SP/SPE used incorrectly</translation>
    </message>
    <message>
        <source>1041 水平导通线与节点网络并联.</source>
        <translation>1041 Horizontal line in parallel with a node network.</translation>
    </message>
    <message>
        <source>保存文件成功!</source>
        <translation>File saved successfully!</translation>
    </message>
    <message>
        <source>名称以CON结尾的梯形图文件只能读取，不能写入，请换一个文件名保存!</source>
        <translation>Ladder files whose names end in CON are read-only and cannot be written; please save under another file name!</translation>
    </message>
    <message>
        <source>梯图二进制文件 (*.dat)|*.dat||</source>
        <translation>Ladder binary file (*.dat)|*.dat||</translation>
    </message>
    <message>
        <source>梯形图文件 (*.grp)|*.grp||</source>
        <translation>Ladder file (*.grp)|*.grp||</translation>
    </message>
    <message>
        <source>指令表文件 (*.txt)|*.txt||</source>
        <translation>Instruction list file (*.txt)|*.txt||</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)|*.txt||</source>
        <translation>Text file (*.txt)|*.txt||</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||</source>
        <translation>Text file (*.txt)|*.txt|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>梯形图转换失败!</source>
        <translation>Ladder conversion failed!</translation>
    </message>
    <message>
        <source>正在载入文件......</source>
        <translation>Loading file......</translation>
    </message>
    <message>
        <source>格式错误!</source>
        <translation>Format error!</translation>
    </message>
    <message>
        <source>文件载入完成!</source>
        <translation>File loaded!</translation>
    </message>
    <message>
        <source>正在保存文件...</source>
        <translation>Saving file...</translation>
    </message>
    <message>
        <source>正在保存文件......</source>
        <translation>Saving file......</translation>
    </message>
    <message>
        <source>梯形图文件输出失败!</source>
        <translation>Failed to output the ladder file!</translation>
    </message>
    <message>
        <source>正在保存注释...</source>
        <translation>Saving comments...</translation>
    </message>
    <message>
        <source>保存完成!</source>
        <translation>Save complete!</translation>
    </message>
    <message>
        <source>正在载入注释...</source>
        <translation>Loading comments...</translation>
    </message>
    <message>
        <source>载入成功!</source>
        <translation>Loaded successfully!</translation>
    </message>
    <message>
        <source>文件保存完成.</source>
        <translation>File saved.</translation>
    </message>
    <message>
        <source>正在保存注释......</source>
        <translation>Saving comments......</translation>
    </message>
    <message>
        <source>保存注释完成</source>
        <translation>Comments saved</translation>
    </message>
    <message>
        <source>无法打开梯形图文件!</source>
        <translation>Cannot open the ladder file!</translation>
    </message>
    <message>
        <source>存在不支持的功能指令!</source>
        <translation>Unsupported functional instruction present!</translation>
    </message>
    <message>
        <source>无法输出梯形图文件!</source>
        <translation>Cannot output the ladder file!</translation>
    </message>
    <message>
        <source>行数超出范围!</source>
        <translation>Number of rows out of range!</translation>
    </message>
    <message>
        <source>功能指令的格子只能在它的对话框中修改</source>
        <translation>Cells of a functional instruction can only be changed in its dialog</translation>
    </message>
    <message>
        <source>功能指令的这一行不接条件</source>
        <translation>This row of the functional instruction takes no condition</translation>
    </message>
    <message>
        <source>多条件功能指令的各行之间不能画垂直线</source>
        <translation>No vertical lines between the rows of a multi-condition functional instruction</translation>
    </message>
    <message>
        <source>功能指令右边只能放水平线或线圈</source>
        <translation>Only horizontal lines or coils may be placed right of a functional instruction</translation>
    </message>
    <message>
        <source>线圈只能接在有输出的功能指令右边</source>
        <translation>A coil can only follow a functional instruction that has an output</translation>
    </message>
    <message>
        <source>这个功能指令不接条件</source>
        <translation>This functional instruction takes no condition</translation>
    </message>
    <message>
        <source>线圈列已被功能指令占用</source>
        <translation>The coil column is occupied by a functional instruction</translation>
    </message>
    <message>
        <source>线圈只能接在功能指令的第一行</source>
        <translation>A coil can only be connected to the first row of a functional instruction</translation>
    </message>
    <message>
        <source>没有找到要查找的内容。</source>
        <translation>The text searched for was not found.</translation>
    </message>
    <message>
        <source>全部替换完成。</source>
        <translation>Replace All finished.</translation>
    </message>
    <message>
        <source>已查找到梯图末尾，从开头继续查找。</source>
        <translation>Reached the end of the ladder, continuing from the beginning.</translation>
    </message>
    <message>
        <source>已查找到梯图开头，从末尾继续查找。</source>
        <translation>Reached the beginning of the ladder, continuing from the end.</translation>
    </message>
    <message>
        <source>功能指令输入错误!</source>
        <translation>Functional instruction entry error!</translation>
    </message>
    <message>
        <source>功能指令的这个位置不能粘贴这个元件</source>
        <translation>This element cannot be pasted at this position of the functional instruction</translation>
    </message>
    <message>
        <source>线圈只能粘贴在线圈列</source>
        <translation>Coils can only be pasted in the coil column</translation>
    </message>
    <message>
        <source>不能执行此操作!</source>
        <translation>Cannot perform this operation!</translation>
    </message>
    <message>
        <source>不能把行粘贴到含有功能指令的行</source>
        <translation>Rows cannot be pasted onto rows containing a functional instruction</translation>
    </message>
    <message>
        <source>选中的行含有功能指令，不能被粘贴的行替换</source>
        <translation>The selected rows contain a functional instruction and cannot be replaced by the pasted rows</translation>
    </message>
</context>
<context>
    <name>velmora::AboutDialog</name>
    <message>
        <source>关于Velmora</source>
        <translation>About Velmora</translation>
    </message>
    <message>
        <source>适用于CNC梯形图编辑</source>
        <translation>For editing CNC ladder diagrams</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>velmora::Application</name>
    <message>
        <source>打印设置</source>
        <translation>Print Setup</translation>
    </message>
</context>
<context>
    <name>velmora::CommentDialog</name>
    <message>
        <source>修改注释</source>
        <translation>Edit Comment</translation>
    </message>
    <message>
        <source>确 认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmora::CrossReferencePane</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>多处写入：%1 处%2</source>
        <translation>Written in %1 places: %2</translation>
    </message>
    <message>
        <source>只读取，从未写入</source>
        <translation>Read only, never written</translation>
    </message>
    <message>
        <source>有注释“%1”，梯图未使用</source>
        <translation>Has comment &quot;%1&quot;, unused in the ladder</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>符号注释</source>
        <translation>Symbol comment</translation>
    </message>
    <message>
        <source>使用</source>
        <translation>Uses</translation>
    </message>
    <message>
        <source>筛选地址或注释</source>
        <translation>Filter addresses or comments</translation>
    </message>
    <message>
        <source>地址区</source>
        <translation>Address area</translation>
    </message>
    <message>
        <source>按地址</source>
        <translation>By address</translation>
    </message>
    <message>
        <source>按首次使用的行</source>
        <translation>By first use row</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Col</translation>
    </message>
    <message>
        <source>作用</source>
        <translation>Role</translation>
    </message>
    <message>
        <source>指令</source>
        <translation>Instr.</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Param.</translation>
    </message>
    <message>
        <source>级别</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>双击转到该单元</source>
        <translation>Double-click to go to this cell</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>双击转到该地址的使用</source>
        <translation>Double-click to go to the uses of this address</translation>
    </message>
    <message>
        <source>常开触点</source>
        <translation>Normally open</translation>
    </message>
    <message>
        <source>常闭触点</source>
        <translation>Normally closed</translation>
    </message>
    <message>
        <source>线圈</source>
        <translation>Coil</translation>
    </message>
    <message>
        <source>取反线圈</source>
        <translation>Inverted coil</translation>
    </message>
    <message>
        <source>置位</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>功能指令输入</source>
        <translation>Func. input</translation>
    </message>
    <message>
        <source>功能指令输出</source>
        <translation>Func. output</translation>
    </message>
    <message>
        <source>数据表</source>
        <translation>Data table</translation>
    </message>
    <message>
        <source>第1级</source>
        <translation>Level 1</translation>
    </message>
    <message>
        <source>第2级</source>
        <translation>Level 2</translation>
    </message>
    <message>
        <source>子程序</source>
        <translation>Subprogram</translation>
    </message>
    <message>
        <source>子程序 %1</source>
        <translation>Subprogram %1</translation>
    </message>
    <message>
        <source>发现 (%1)</source>
        <translation>Findings (%1)</translation>
    </message>
    <message>
        <source>%1 的使用 (%2)</source>
        <translation>Uses of %1 (%2)</translation>
    </message>
</context>
<context>
    <name>velmora::DecompiledLadder</name>
    <message>
        <source>转换所得代码与原代码完全相同.</source>
        <translation>The converted code is identical to the original code.</translation>
    </message>
    <message>
        <source>转换所得代码与原代码自第%1步起不同!</source>
        <translation>The converted code differs from the original code from step %1 on!</translation>
    </message>
    <message>
        <source>无法打开 %1: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>无法反编译 %1: %2</source>
        <translation>Cannot decompile %1: %2</translation>
    </message>
    <message>
        <source>%1 (反编译自 %2)</source>
        <translation>%1 (decompiled from %2)</translation>
    </message>
</context>
<context>
    <name>velmora::DialogUi</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmora::DockCloseButton</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>velmora::ElementDialog</name>
    <message>
        <source>元件设置</source>
        <translation>Element Settings</translation>
    </message>
    <message>
        <source>确 认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>常开触点</source>
        <translation>Normally-Open Contact</translation>
    </message>
    <message>
        <source>常闭触点</source>
        <translation>Normally-Closed Contact</translation>
    </message>
    <message>
        <source>输出线圈</source>
        <translation>Output Coil</translation>
    </message>
    <message>
        <source>输出线圈取反</source>
        <translation>Inverted Output Coil</translation>
    </message>
</context>
<context>
    <name>velmora::FindDialog</name>
    <message>
        <source>向下(&amp;D)</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>向上(&amp;U)</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>查找对话框</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>查找(&amp;F)</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>查找目标:</source>
        <translation>Find what:</translation>
    </message>
</context>
<context>
    <name>velmora::FunctionDialog</name>
    <message>
        <source>在左边的列表框选择或直接在右边的编辑框输入功能指令</source>
        <translation>Select a functional instruction from the list on the left or type it in the box on the right</translation>
    </message>
    <message>
        <source>功能指令输入错误!</source>
        <translation>Functional instruction entry error!</translation>
    </message>
</context>
<context>
    <name>velmora::GoToLineDialog</name>
    <message>
        <source>转到行</source>
        <translation>Go to Row</translation>
    </message>
    <message>
        <source>转到</source>
        <translation>Go to</translation>
    </message>
</context>
<context>
    <name>velmora::InsertRowsDialog</name>
    <message>
        <source>插入行</source>
        <translation>Insert Rows</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
</context>
<context>
    <name>velmora::LadderInfoDialog</name>
    <message>
        <source>梯形图信息</source>
        <translation>Ladder Information</translation>
    </message>
    <message>
        <source>梯形梯版本号:</source>
        <translation>Ladder version:</translation>
    </message>
    <message>
        <source>适用机床:</source>
        <translation>Machine tool:</translation>
    </message>
    <message>
        <source>最后修改人:</source>
        <translation>Last modified by:</translation>
    </message>
</context>
<context>
    <name>velmora::LadderPainter</name>
    <message>
        <source>第 %1 页 / 共 %2 页</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>第 %1 页</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>velmora::LadderView</name>
    <message>
        <source>导出图片</source>
        <translation>Export Image</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)|*.pdf|SVG 图片 (*.svg)|*.svg|PNG 图片 (*.png)|*.png||</source>
        <translation>PDF file (*.pdf)|*.pdf|SVG image (*.svg)|*.svg|PNG image (*.png)|*.png||</translation>
    </message>
    <message>
        <source>导出图片失败!</source>
        <translation>Failed to export the image!</translation>
    </message>
    <message>
        <source>打印失败!</source>
        <translation>Printing failed!</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>文件名须以 .pdf、.svg 或 .png 结尾。</source>
        <translation>The file name must end in .pdf, .svg or .png.</translation>
    </message>
    <message>
        <source>已导出 %1 页：%2</source>
        <translation>Exported %1 page(s): %2</translation>
    </message>
</context>
<context>
    <name>velmora::MainWindow</name>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>元件</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>仿真</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>梯形图的缩放比例</source>
        <translation>Zoom ratio of the ladder</translation>
    </message>
    <message>
        <source>虚拟时间、拍数、第二级程序的扫描时间、上一拍第一级和第二级执行的步数</source>
        <translation>Virtual time, ticks, level 2 scan time, and steps executed by level 1 and level 2 in the last tick</translation>
    </message>
    <message>
        <source>输出窗口</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>注释窗口</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>交叉引用</source>
        <translation>Cross-Reference</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAPS</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>光标处的单元没有地址</source>
        <translation>The cell at the cursor has no address</translation>
    </message>
    <message>
        <source>指令表输出窗口</source>
        <translation>Instruction List Output</translation>
    </message>
    <message>
        <source> (已过期)</source>
        <translation> (out of date)</translation>
    </message>
</context>
<context>
    <name>velmora::ReplaceDialog</name>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>查找目标:</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>替换为:</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>查找下一个(&amp;F)</source>
        <translation>&amp;Find Next</translation>
    </message>
    <message>
        <source>替换(&amp;R)</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>全部替换(&amp;A)</source>
        <translation>Replace &amp;All</translation>
    </message>
    <message>
        <source>结束(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>velmora::RowNumberDialog</name>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
</context>
<context>
    <name>velmora::SelectRowsDialog</name>
    <message>
        <source>选择多行</source>
        <translation>Select Rows</translation>
    </message>
    <message>
        <source>起始行:</source>
        <translation>Start row:</translation>
    </message>
    <message>
        <source>目标行:</source>
        <translation>End row:</translation>
    </message>
    <message>
        <source>确 认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmora::Simulation</name>
    <message>
        <source>仿真无法开始: </source>
        <translation>Simulation cannot start: </translation>
    </message>
    <message>
        <source>仿真运行错误: </source>
        <translation>Simulation run-time error: </translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>故障</source>
        <translation>Fault</translation>
    </message>
    <message>
        <source>仿真%1  %2 ms  k=%3  扫描 %4 ms  L1 %5  L2 %6</source>
        <translation>Simulation: %1  %2 ms  k=%3  scan %4 ms  L1 %5  L2 %6</translation>
    </message>
    <message>
        <source>无法读取测试脚本 %1</source>
        <translation>Cannot read the test script %1</translation>
    </message>
    <message>
        <source>运行测试脚本 %1</source>
        <translation>Running the test script %1</translation>
    </message>
    <message>
        <source>仿真暂停在 %1 ms (k=%2) 之后，脚本的预期在这一拍不成立</source>
        <translation>Simulation paused after %1 ms (k=%2): the script&apos;s expectation does not hold in this tick</translation>
    </message>
</context>
<context>
    <name>velmora::WatchDock</name>
    <message>
        <source>监视窗口</source>
        <translation>Watch Window</translation>
    </message>
    <message>
        <source>地址，如 X000.1 R100 D010</source>
        <translation>Address, e.g. X000.1 R100 D010</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>强制</source>
        <translation>Force</translation>
    </message>
</context>
</TS>
