<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>ColorBy</name>
    <message>
        <source>Подача, мм/мин</source>
        <translation>Feed rate, mm/min</translation>
    </message>
    <message>
        <source>Обороты шпинделя, об/мин</source>
        <translation>Spindle speed, rpm</translation>
    </message>
    <message>
        <source>Глубина Z, мм</source>
        <translation>Z depth, mm</translation>
    </message>
    <message>
        <source>Инструмент</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Порядок программы, строка</source>
        <translation>Program order, line</translation>
    </message>
</context>
<context>
    <name>ErrorDisplay</name>
    <message>
        <source> (строка %1)</source>
        <translation> (line %1)</translation>
    </message>
</context>
<context>
    <name>ExportDialogs</name>
    <message>
        <source>Сохранить изображение как</source>
        <translation>Save Picture As</translation>
    </message>
    <message>
        <source>24-разрядный рисунок (*.bmp)</source>
        <translation>24-bit bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Сохранить координаты как</source>
        <translation>Save Coordinates As</translation>
    </message>
    <message>
        <source>Текстовые файлы координат (*.cor)</source>
        <translation>Coordinate text files (*.cor)</translation>
    </message>
    <message>
        <source>Сохранить траектории как</source>
        <translation>Save Toolpaths As</translation>
    </message>
    <message>
        <source>Файлы AutoCAD DXF (*.dxf)</source>
        <translation>AutoCAD DXF files (*.dxf)</translation>
    </message>
</context>
<context>
    <name>HelpContents</name>
    <message>
        <source>Файл справки &quot;%1&quot; не найден.</source>
        <translation>Help file &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл справки &quot;%1&quot;: не найдена программа для просмотра PDF.</source>
        <translation>Cannot open help file &quot;%1&quot;: no PDF viewer found.</translation>
    </message>
</context>
<context>
    <name>IgnoredLinesText</name>
    <message>
        <source>%1 строка;%1 строки;%1 строк</source>
        <translation>%1 line;%1 lines</translation>
    </message>
</context>
<context>
    <name>IgnoredWords</name>
    <message>
        <source>Второе G-слово в строке не учтено</source>
        <translation>Second G word in the line ignored</translation>
    </message>
    <message>
        <source>Координаты в строке без перемещения не учтены</source>
        <translation>Coordinates in a line without a move ignored</translation>
    </message>
    <message>
        <source>Дуга по радиусу R не построена</source>
        <translation>Arc given by radius R not drawn</translation>
    </message>
    <message>
        <source>Дуга вне плоскости XY (K, G18, G19) показана в XY</source>
        <translation>Arc outside the XY plane (K, G18, G19) drawn in XY</translation>
    </message>
    <message>
        <source>Винтовая дуга показана плоской</source>
        <translation>Helical arc drawn flat</translation>
    </message>
    <message>
        <source>Постоянный цикл (G73–G89) не выполнен</source>
        <translation>Canned cycle (G73–G89) not run</translation>
    </message>
    <message>
        <source>Перемещение (G28, G30, G53 и др.) не показано</source>
        <translation>Move (G28, G30, G53 and others) not shown</translation>
    </message>
    <message>
        <source>Смещение системы координат (G10, G52, G55–G59.3, G92) не учтено</source>
        <translation>Work offset (G10, G52, G55–G59.3, G92) ignored</translation>
    </message>
    <message>
        <source>Коррекция на радиус или длину инструмента (G41–G44) не учтена</source>
        <translation>Tool radius or length compensation (G41–G44) ignored</translation>
    </message>
    <message>
        <source>Параметры и выражения (#, [ ]) не вычислены</source>
        <translation>Parameters and expressions (#, [ ]) not evaluated</translation>
    </message>
    <message>
        <source>Подпрограмма или цикл (O, M98, M99) не выполнены</source>
        <translation>Subroutine or loop (O, M98, M99) not run</translation>
    </message>
    <message>
        <source>Оси A, B, C, U, V, W не показаны</source>
        <translation>Axes A, B, C, U, V, W not shown</translation>
    </message>
    <message>
        <source>Строка с «/» пропущена</source>
        <translation>Line with &quot;/&quot; (block delete) skipped</translation>
    </message>
    <message>
        <source>Неизвестный код или слово не учтены</source>
        <translation>Unknown code or word ignored</translation>
    </message>
    <message>
        <source>Строка после конца программы (M2, M30) не выполнена</source>
        <translation>Line after the end of the program (M2, M30) not run</translation>
    </message>
</context>
<context>
    <name>Ngc</name>
    <message>
        <source>два G-кода одной модальной группы: %1 и %2</source>
        <translation>two G codes of one modal group: %1 and %2</translation>
    </message>
    <message>
        <source>два M-кода одной группы: M%1 и M%2</source>
        <translation>two M codes of one group: M%1 and M%2</translation>
    </message>
    <message>
        <source>слово %1 дважды в строке</source>
        <translation>word %1 twice in the line</translation>
    </message>
    <message>
        <source>комментарий «(» без «)»</source>
        <translation>comment &quot;(&quot; without &quot;)&quot;</translation>
    </message>
    <message>
        <source>после параметра ожидался знак «=»</source>
        <translation>&quot;=&quot; expected after the parameter</translation>
    </message>
    <message>
        <source>имя после O без «&gt;»</source>
        <translation>name after O without &quot;&gt;&quot;</translation>
    </message>
    <message>
        <source>после O нет ни номера, ни имени</source>
        <translation>neither a number nor a name after O</translation>
    </message>
    <message>
        <source>неизвестное слово после O: %1</source>
        <translation>unknown word after O: %1</translation>
    </message>
    <message>
        <source>O-слово вне своего блока (sub, if, while, do, repeat)</source>
        <translation>O word outside its block (sub, if, while, do, repeat)</translation>
    </message>
    <message>
        <source>блок O%1 не закрыт</source>
        <translation>block O%1 not closed</translation>
    </message>
    <message>
        <source>вызовы вложены глубже 1000</source>
        <translation>calls nested deeper than 1000</translation>
    </message>
    <message>
        <source>подпрограмма O%1 не найдена</source>
        <translation>subroutine O%1 not found</translation>
    </message>
    <message>
        <source>конец подпрограммы без её вызова</source>
        <translation>end of a subroutine that was not called</translation>
    </message>
    <message>
        <source>ожидалось число в позиции %1</source>
        <translation>number expected at position %1</translation>
    </message>
    <message>
        <source>ожидался знак «%1»</source>
        <translation>&quot;%1&quot; expected</translation>
    </message>
    <message>
        <source>%1: значение не определено</source>
        <translation>%1: value undefined</translation>
    </message>
    <message>
        <source>%1 от числа вне -1..1</source>
        <translation>%1 of a number outside -1..1</translation>
    </message>
    <message>
        <source>LN от числа не больше 0</source>
        <translation>LN of a number not greater than 0</translation>
    </message>
    <message>
        <source>SQRT от отрицательного числа</source>
        <translation>SQRT of a negative number</translation>
    </message>
    <message>
        <source>неизвестная функция %1</source>
        <translation>unknown function %1</translation>
    </message>
    <message>
        <source>деление на ноль</source>
        <translation>division by zero</translation>
    </message>
    <message>
        <source>MOD на ноль</source>
        <translation>MOD by zero</translation>
    </message>
    <message>
        <source>имя параметра без «&gt;»</source>
        <translation>parameter name without &quot;&gt;&quot;</translation>
    </message>
    <message>
        <source>номер параметра не целый</source>
        <translation>parameter number is not an integer</translation>
    </message>
    <message>
        <source>выражение вложено глубже %1</source>
        <translation>expression nested deeper than %1</translation>
    </message>
    <message>
        <source>нет значения в конце строки</source>
        <translation>value missing at the end of the line</translation>
    </message>
    <message>
        <source>нет значения в позиции %1</source>
        <translation>value missing at position %1</translation>
    </message>
    <message>
        <source>программа выполнила больше %1 строк (бесконечный цикл?)</source>
        <translation>the program ran more than %1 lines (endless loop?)</translation>
    </message>
    <message>
        <source>M98 без целого номера подпрограммы P</source>
        <translation>M98 without an integer subroutine number P</translation>
    </message>
    <message>
        <source>номер инструмента T вне 0..255</source>
        <translation>tool number T outside 0..255</translation>
    </message>
    <message>
        <source>оси строки нужны и %1, и %2</source>
        <translation>both %1 and %2 need the axis words of the line</translation>
    </message>
    <message>
        <source>G10: номер системы координат P вне 0..9</source>
        <translation>G10: coordinate system number P outside 0..9</translation>
    </message>
    <message>
        <source>G53 только с G0 или G1 и G90</source>
        <translation>G53 only with G0 or G1 and G90</translation>
    </message>
    <message>
        <source>число оборотов дуги P не целое от 1</source>
        <translation>arc turn count P is not a whole number from 1</translation>
    </message>
    <message>
        <source>у дуги нет ни центра (%1, %2), ни радиуса R</source>
        <translation>arc has neither a center (%1, %2) nor a radius R</translation>
    </message>
    <message>
        <source>%1: шаг Q должен быть больше 0</source>
        <translation>%1: peck increment Q must be greater than 0</translation>
    </message>
    <message>
        <source>число повторов L не целое от 0 до 100000</source>
        <translation>repeat count L is not a whole number from 0 to 100000</translation>
    </message>
    <message>
        <source>дуга по радиусу R кончается в своём начале</source>
        <translation>arc by radius R ends where it starts</translation>
    </message>
    <message>
        <source>радиус R %1 меньше половины расстояния до конца дуги %2</source>
        <translation>radius R %1 is less than half the distance to the arc end %2</translation>
    </message>
    <message>
        <source>конец дуги не на окружности: радиусы начала и конца %1 и %2</source>
        <translation>arc end is not on the circle: start and end radii %1 and %2</translation>
    </message>
    <message>
        <source>номер параметра #%1 вне 1..5399</source>
        <translation>parameter number #%1 outside 1..5399</translation>
    </message>
    <message>
        <source>параметр #&lt;%1&gt; не задан</source>
        <translation>parameter #&lt;%1&gt; not set</translation>
    </message>
</context>
<context>
    <name>Offscreen</name>
    <message>
        <source>Не удалось получить контекст OpenGL для рисования рисунка</source>
        <translation>Cannot get an OpenGL context to draw the picture</translation>
    </message>
    <message>
        <source>Рисунок %1 x %2 пикселей нельзя нарисовать: OpenGL рисует от 1 до %3 пикселей по каждой стороне</source>
        <translation>A picture of %1 x %2 pixels cannot be drawn: OpenGL draws from 1 to %3 pixels on each side</translation>
    </message>
    <message>
        <source>Не удалось создать буфер OpenGL для рисунка</source>
        <translation>Cannot create an OpenGL buffer for the picture</translation>
    </message>
    <message>
        <source>OpenGL этого экрана не умеет рисовать линии траектории</source>
        <translation>The OpenGL of this display cannot draw toolpath lines</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Во&amp;спроизведение</source>
        <translation>&amp;Playback</translation>
    </message>
    <message>
        <source>&amp;Пуск/пауза</source>
        <translation>&amp;Play/Pause</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>В &amp;начало</source>
        <translation>To &amp;Start</translation>
    </message>
    <message>
        <source>В &amp;конец</source>
        <translation>To &amp;End</translation>
    </message>
    <message>
        <source>Строка &amp;вперёд</source>
        <translation>Next &amp;Line</translation>
    </message>
    <message>
        <source>Строка на&amp;зад</source>
        <translation>Previous L&amp;ine</translation>
    </message>
    <message>
        <source>Пере&amp;мещение вперёд</source>
        <translation>Next &amp;Move</translation>
    </message>
    <message>
        <source>Перемещение наза&amp;д</source>
        <translation>Previous M&amp;ove</translation>
    </message>
    <message>
        <source>&amp;Быстрее</source>
        <translation>&amp;Faster</translation>
    </message>
    <message>
        <source>М&amp;едленнее</source>
        <translation>&amp;Slower</translation>
    </message>
    <message>
        <source>С&amp;корость</source>
        <translation>Spee&amp;d</translation>
    </message>
    <message>
        <source>&amp;Как можно быстрее</source>
        <translation>&amp;As Fast as Drawing Allows</translation>
    </message>
    <message>
        <source>С&amp;ледить за инструментом</source>
        <translation>F&amp;ollow the Tool</translation>
    </message>
    <message>
        <source>&amp;Остановить воспроизведение</source>
        <translation>S&amp;top Playback</translation>
    </message>
    <message>
        <source> (без подачи)</source>
        <translation> (no feed)</translation>
    </message>
    <message>
        <source>Подготовка воспроизведения: %1 %</source>
        <translation>Preparing playback: %1%</translation>
    </message>
    <message>
        <source>&amp;Цвет по</source>
        <translation>&amp;Colour By</translation>
    </message>
    <message>
        <source>&amp;виду перемещения</source>
        <translation>&amp;Move Kind</translation>
    </message>
    <message>
        <source>&amp;подаче</source>
        <translation>&amp;Feed Rate</translation>
    </message>
    <message>
        <source>&amp;оборотам шпинделя</source>
        <translation>&amp;Spindle Speed</translation>
    </message>
    <message>
        <source>&amp;глубине Z</source>
        <translation>Z &amp;Depth</translation>
    </message>
    <message>
        <source>&amp;инструменту</source>
        <translation>&amp;Tool</translation>
    </message>
    <message>
        <source>по&amp;рядку программы</source>
        <translation>Program &amp;Order</translation>
    </message>
    <message>
        <source>&amp;Линейка</source>
        <translation>&amp;Ruler</translation>
    </message>
    <message>
        <source>Линейка: укажите первую точку</source>
        <translation>Ruler: click the first point</translation>
    </message>
    <message>
        <source>Линейка: укажите вторую точку</source>
        <translation>Ruler: click the second point</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>Поля страницы не оставляют места для изображения</source>
        <translation>The page margins leave no room for the picture</translation>
    </message>
    <message>
        <source>Не удалось начать задание печати</source>
        <translation>Cannot start the print job</translation>
    </message>
    <message>
        <source>Не удалось завершить задание печати</source>
        <translation>Cannot finish the print job</translation>
    </message>
</context>
<context>
    <name>Ruler</name>
    <message>
        <source>dX: %1  dY: %2  dZ: %3  L: %4 мм  угол XY: %5°</source>
        <translation>dX: %1  dY: %2  dZ: %3  L: %4 mm  XY angle: %5°</translation>
    </message>
</context>
<context>
    <name>RunTimeText</name>
    <message>
        <source>%1 (без F: %2 мм)</source>
        <translation>%1 (no F: %2 mm)</translation>
    </message>
    <message>
        <source>Рабочие ходы до первой подачи F не учтены: %1 сегм., начиная со строки %2</source>
        <translation>Cutting moves before the first feed rate F are not timed: %1 segments, from line %2</translation>
    </message>
</context>
<context>
    <name>SystemColors</name>
    <message>
        <source>Полоса прокрутки</source>
        <translation>Scroll Bar</translation>
    </message>
    <message>
        <source>Рабочий стол</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Заголовок активного окна</source>
        <translation>Active Caption</translation>
    </message>
    <message>
        <source>Заголовок неактивного окна</source>
        <translation>Inactive Caption</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Окно</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Рамка окна</source>
        <translation>Window Frame</translation>
    </message>
    <message>
        <source>Текст меню</source>
        <translation>Menu Text</translation>
    </message>
    <message>
        <source>Текст окна</source>
        <translation>Window Text</translation>
    </message>
    <message>
        <source>Текст заголовка</source>
        <translation>Caption Text</translation>
    </message>
    <message>
        <source>Граница активного окна</source>
        <translation>Active Border</translation>
    </message>
    <message>
        <source>Граница неактивного окна</source>
        <translation>Inactive Border</translation>
    </message>
    <message>
        <source>Рабочая область приложения</source>
        <translation>Application Workspace</translation>
    </message>
    <message>
        <source>Выделение</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>Текст выделения</source>
        <translation>Highlight Text</translation>
    </message>
    <message>
        <source>Поверхность кнопки</source>
        <translation>Button Face</translation>
    </message>
    <message>
        <source>Тень кнопки</source>
        <translation>Button Shadow</translation>
    </message>
    <message>
        <source>Недоступный текст</source>
        <translation>Gray Text</translation>
    </message>
    <message>
        <source>Текст кнопки</source>
        <translation>Button Text</translation>
    </message>
    <message>
        <source>Текст заголовка неактивного окна</source>
        <translation>Inactive Caption Text</translation>
    </message>
    <message>
        <source>Блик кнопки</source>
        <translation>Button Highlight</translation>
    </message>
    <message>
        <source>Тёмная тень объёмных элементов</source>
        <translation>3D Dark Shadow</translation>
    </message>
    <message>
        <source>Светлая грань объёмных элементов</source>
        <translation>3D Light</translation>
    </message>
    <message>
        <source>Текст подсказки</source>
        <translation>Tooltip Text</translation>
    </message>
    <message>
        <source>Фон подсказки</source>
        <translation>Tooltip Background</translation>
    </message>
    <message>
        <source>Гиперссылка</source>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>Градиент заголовка активного окна</source>
        <translation>Active Caption Gradient</translation>
    </message>
    <message>
        <source>Градиент заголовка неактивного окна</source>
        <translation>Inactive Caption Gradient</translation>
    </message>
    <message>
        <source>Выделение в меню</source>
        <translation>Menu Highlight</translation>
    </message>
    <message>
        <source>Полоса меню</source>
        <translation>Menu Bar</translation>
    </message>
</context>
<context>
    <name>TLayerListModel</name>
    <message>
        <source>Слой %1: %2</source>
        <translation>Layer %1: %2</translation>
    </message>
</context>
<context>
    <name>TPageSetupDialog</name>
    <message>
        <source>Параметры страницы</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Бумага</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Принтер:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Размер:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Ориентация</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>&amp;Книжная</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>&amp;Альбомная</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <source>Поля</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>&amp;Левое:</source>
        <translation>Le&amp;ft:</translation>
    </message>
    <message>
        <source>&amp;Правое:</source>
        <translation>&amp;Right:</translation>
    </message>
    <message>
        <source>&amp;Верхнее:</source>
        <translation>&amp;Top:</translation>
    </message>
    <message>
        <source>&amp;Нижнее:</source>
        <translation>&amp;Bottom:</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 (%2 x %3 мм)</source>
        <translation>%1 (%2 x %3 mm)</translation>
    </message>
    <message>
        <source>Печать в файл PDF</source>
        <translation>Print to PDF file</translation>
    </message>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>Всего физической памяти: %1 МБ</source>
        <translation>Total physical memory: %1 MB</translation>
    </message>
    <message>
        <source>Версия %1, 2013-2020</source>
        <translation>Version %1, 2013-2020</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>О программе %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Все права защищены.</source>
        <translation>All rights reserved.</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Точек:</source>
        <translation>Points:</translation>
    </message>
    <message>
        <source>Кривых:</source>
        <translation>Curves:</translation>
    </message>
    <message>
        <source>Сегментов:</source>
        <translation>Segments:</translation>
    </message>
    <message>
        <source>Ш x Г x В:</source>
        <translation>W x H x D:</translation>
    </message>
    <message>
        <source>Позиция:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Радиус:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>&amp;Открыть...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Открыть файл g-code</source>
        <translation>Open a G-code file</translation>
    </message>
    <message>
        <source>Изобра&amp;жение...</source>
        <translation>&amp;Picture...</translation>
    </message>
    <message>
        <source>Сохранить в файл изображение</source>
        <translation>Save the picture to a file</translation>
    </message>
    <message>
        <source>Коорд&amp;инаты...</source>
        <translation>&amp;Coordinates...</translation>
    </message>
    <message>
        <source>Сохранить в файл координаты</source>
        <translation>Save the coordinates to a file</translation>
    </message>
    <message>
        <source>Сохранить как файл AutoCAD DXF</source>
        <translation>Save as an AutoCAD DXF file</translation>
    </message>
    <message>
        <source>&amp;Печать...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Вывести изображение на принтер</source>
        <translation>Print the picture</translation>
    </message>
    <message>
        <source>Пара&amp;метры страницы...</source>
        <translation>Page Set&amp;up...</translation>
    </message>
    <message>
        <source>Параметры страницы</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Изменение параметров разметки страницы</source>
        <translation>Change the page layout</translation>
    </message>
    <message>
        <source>&amp;Настройки...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>Изменить настройки</source>
        <translation>Change the settings</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>Ув&amp;еличить</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>Увеличить масштаб изображения</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Уме&amp;ньшить</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>Уменьшить масштаб изображения</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Вписат&amp;ь</source>
        <translation>Zoom to &amp;Fit</translation>
    </message>
    <message>
        <source>Вписать изображение в экран</source>
        <translation>Fit the toolpath to the view</translation>
    </message>
    <message>
        <source>С&amp;верху</source>
        <translation>&amp;Top</translation>
    </message>
    <message>
        <source>Вид сверху</source>
        <translation>Top view</translation>
    </message>
    <message>
        <source>С&amp;лева</source>
        <translation>&amp;Left</translation>
    </message>
    <message>
        <source>Вид слева</source>
        <translation>Left view</translation>
    </message>
    <message>
        <source>С&amp;переди</source>
        <translation>F&amp;ront</translation>
    </message>
    <message>
        <source>Вид спереди</source>
        <translation>Front view</translation>
    </message>
    <message>
        <source>Спр&amp;ава</source>
        <translation>Ri&amp;ght</translation>
    </message>
    <message>
        <source>Вид справа</source>
        <translation>Right view</translation>
    </message>
    <message>
        <source>ЮЗ &amp;изометрия</source>
        <translation>&amp;SW Isometric</translation>
    </message>
    <message>
        <source>ЮЗ изометрия</source>
        <translation>SW isometric</translation>
    </message>
    <message>
        <source>ЮВ и&amp;зометрия</source>
        <translation>S&amp;E Isometric</translation>
    </message>
    <message>
        <source>ЮВ изометрия</source>
        <translation>SE isometric</translation>
    </message>
    <message>
        <source>СВ из&amp;ометрия</source>
        <translation>&amp;NE Isometric</translation>
    </message>
    <message>
        <source>СВ изометрия</source>
        <translation>NE isometric</translation>
    </message>
    <message>
        <source>СЗ изо&amp;метрия</source>
        <translation>N&amp;W Isometric</translation>
    </message>
    <message>
        <source>СЗ изометрия</source>
        <translation>NW isometric</translation>
    </message>
    <message>
        <source>&amp;Содержание...</source>
        <translation>&amp;Contents...</translation>
    </message>
    <message>
        <source>Содержание...</source>
        <translation>Contents...</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Э&amp;кспорт</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Прокрутить вверх</source>
        <translation>Scroll Up</translation>
    </message>
    <message>
        <source>Прокрутить вниз</source>
        <translation>Scroll Down</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Фа&amp;йл</source>
        <translation>F&amp;ile</translation>
    </message>
    <message>
        <source>Ото&amp;бражать</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>Гр&amp;аницы</source>
        <translation>&amp;Bounds</translation>
    </message>
    <message>
        <source>Начало:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Конец:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>Длина:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Время от начала:</source>
        <translation>Time from start:</translation>
    </message>
    <message>
        <source>В&amp;ыделение</source>
        <translation>S&amp;election</translation>
    </message>
    <message>
        <source>&amp;Указать границы слоев</source>
        <translation>&amp;Mark Layer Boundaries</translation>
    </message>
    <message>
        <source>П&amp;одсветить слои</source>
        <translation>&amp;Highlight Layers</translation>
    </message>
    <message>
        <source>&amp;Слои</source>
        <translation>&amp;Layers</translation>
    </message>
    <message>
        <source>Строки, в которых не учтено то, что меняет путь инструмента.
Следующая: щелчок или F8, предыдущая: Shift+F8</source>
        <translation>Lines where something that changes the toolpath was ignored.
Next: click or F8, previous: Shift+F8</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;next&quot;&gt;Не учтено: %1&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;next&quot;&gt;Ignored: %1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;extended&quot;&gt;Показать как RS274/NGC&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;extended&quot;&gt;Show as RS274/NGC&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Программа прочитана в диалекте RS274/NGC (LinuxCNC)</source>
        <translation>The program was read in the RS274/NGC dialect (LinuxCNC)</translation>
    </message>
    <message>
        <source>Прочитать программу заново в диалекте RS274/NGC: циклы, смещения, параметры, подпрограммы, дуги в любой плоскости</source>
        <translation>Read the program again in the RS274/NGC dialect: cycles, offsets, parameters, subroutines, arcs in any plane</translation>
    </message>
    <message>
        <source>Открыть файл g-codes</source>
        <translation>Open G-code File</translation>
    </message>
    <message>
        <source>Файлы g-code (*.tap;*.cnc;*.nc;*.iso;*.ngc;*.gcode) (*.tap *.cnc *.nc *.iso *.ngc *.gcode *.TAP *.CNC *.NC *.ISO *.NGC *.GCODE)</source>
        <translation>G-code files (*.tap;*.cnc;*.nc;*.iso;*.ngc;*.gcode) (*.tap *.cnc *.nc *.iso *.ngc *.gcode *.TAP *.CNC *.NC *.ISO *.NGC *.GCODE)</translation>
    </message>
    <message>
        <source>Все файлы (*) (*)</source>
        <translation>All files (*) (*)</translation>
    </message>
</context>
<context>
    <name>TfrmSettings</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Экран</source>
        <translation>Display</translation>
    </message>
    <message>
        <source> Цвет </source>
        <translation> Color </translation>
    </message>
    <message>
        <source>Фон:</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>Рез:</source>
        <translation>Cut:</translation>
    </message>
    <message>
        <source>Перемещение:</source>
        <translation>Rapid:</translation>
    </message>
    <message>
        <source> Указатель системы координат </source>
        <translation> Axis arrows </translation>
    </message>
    <message>
        <source>Отображать</source>
        <translation>Show</translation>
    </message>
    <message>
        <source> Шаблон линий перемещений </source>
        <translation> Rapid move line pattern </translation>
    </message>
    <message>
        <source> Шаблон линий границ </source>
        <translation> Bounds line pattern </translation>
    </message>
    <message>
        <source>Отобр&amp;ажать холостые перемещения</source>
        <translation>Show &amp;rapid moves</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>General</translation>
    </message>
    <message>
        <source> Дуги </source>
        <translation> Arcs </translation>
    </message>
    <message>
        <source>Размер сегмента:</source>
        <translation>Segment length:</translation>
    </message>
    <message>
        <source>Улучшенное сглаживание малоразмерных дуг</source>
        <translation>Smoother small arcs</translation>
    </message>
    <message>
        <source> Выделение </source>
        <translation> Selection </translation>
    </message>
    <message>
        <source> Радиус захвата </source>
        <translation> Pick radius </translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>От:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>До:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>Утолщение:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Диалект RS274/NGC (циклы, смещения, параметры)</source>
        <translation>RS274/NGC dialect (cycles, offsets, parameters)</translation>
    </message>
    <message>
        <source>Читать программы в диалекте RS274/NGC (LinuxCNC): несколько слов G в строке, дуги в любой плоскости и по радиусу, винтовые дуги, постоянные циклы, смещения систем координат, параметры и выражения, подпрограммы и циклы. Открытая программа читается заново.</source>
        <translation>Read programs in the RS274/NGC dialect (LinuxCNC): several G words in a line, arcs in any plane and by radius, helical arcs, canned cycles, work offsets, parameters and expressions, subroutines and loops. The open program is read again.</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source> Время обработки </source>
        <translation> Machining time </translation>
    </message>
    <message>
        <source>Холостые перемещения (G0):</source>
        <translation>Rapid moves (G0):</translation>
    </message>
    <message>
        <source>мм/мин</source>
        <translation>mm/min</translation>
    </message>
    <message>
        <source>Скорость холостых перемещений</source>
        <translation>Speed of rapid moves</translation>
    </message>
    <message>
        <source>Ускорение:</source>
        <translation>Acceleration:</translation>
    </message>
    <message>
        <source>мм/с²</source>
        <translation>mm/s²</translation>
    </message>
    <message>
        <source>Ускорение; 0 - без разгона и торможения</source>
        <translation>Acceleration; 0 - no speeding up or slowing down</translation>
    </message>
    <message>
        <source>Отклонение на углах:</source>
        <translation>Junction deviation:</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Допустимое отклонение от пути на углах</source>
        <translation>Allowed deviation from the path at corners</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source> Язык интерфейса </source>
        <translation> Interface language </translation>
    </message>
    <message>
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске программы.</source>
        <translation>The new language takes effect the next time the program starts.</translation>
    </message>
    <message>
        <source>Вид перемещения</source>
        <translation>Move kind</translation>
    </message>
    <message>
        <source>Подача</source>
        <translation>Feed rate</translation>
    </message>
    <message>
        <source>Обороты шпинделя</source>
        <translation>Spindle speed</translation>
    </message>
    <message>
        <source>Глубина Z</source>
        <translation>Z depth</translation>
    </message>
    <message>
        <source>Инструмент</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Порядок программы</source>
        <translation>Program order</translation>
    </message>
    <message>
        <source>Затемнённым</source>
        <translation>Dimmed</translation>
    </message>
    <message>
        <source>Скрытым</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>Как есть</source>
        <translation>As is</translation>
    </message>
    <message>
        <source>Воспроизведение</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source> Вид и воспроизведение </source>
        <translation> View and playback </translation>
    </message>
    <message>
        <source>&amp;Цвет по:</source>
        <translation>&amp;Colour by:</translation>
    </message>
    <message>
        <source>Как можно быстрее</source>
        <translation>As fast as drawing allows</translation>
    </message>
    <message>
        <source>С&amp;корость:</source>
        <translation>Spee&amp;d:</translation>
    </message>
    <message>
        <source>&amp;Путь впереди показывать:</source>
        <translation>&amp;Path still to run:</translation>
    </message>
    <message>
        <source>&amp;Размер инструмента:</source>
        <translation>&amp;Tool marker size:</translation>
    </message>
    <message>
        <source>пикс.</source>
        <translation>px</translation>
    </message>
</context>
<context>
    <name>gCodeUtils</name>
    <message>
        <source>Не парные круглые скобки в строке %1</source>
        <translation>Unbalanced parentheses in line %1</translation>
    </message>
</context>
</TS>
